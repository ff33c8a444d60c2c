// SPDX-License-Identifier: GPL-2.0-or-later
// The browser's C library starts with a file mode mask of 0777, so every file
// the node driver writes would get no permission bits: under node it takes
// the process's own mask, as the native driver has it.
#include <emscripten.h>
#include <sys/stat.h>

namespace {
EM_JS(int, vant_process_umask, (), { return process.umask(); });

const mode_t kTakenMask = umask(static_cast<mode_t>(vant_process_umask()));
}  // namespace
