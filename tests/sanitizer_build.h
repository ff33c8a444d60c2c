// SPDX-License-Identifier: GPL-2.0-or-later
// VANT02_ADDRESS_SANITIZER is 1 in the sanitizer build, for the few tests
// that cannot run there or would take it minutes.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VANT02_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANT02_ADDRESS_SANITIZER 1
#endif
#endif
