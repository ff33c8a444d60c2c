// SPDX-License-Identifier: GPL-2.0-or-later
// SHA-256 of a byte string, as 64 lower-case hexadecimal digits: a tape names
// the level file and the description it was played with by their digests.
#pragma once

#include <string>
#include <string_view>

std::string Sha256Hex(std::string_view bytes);
