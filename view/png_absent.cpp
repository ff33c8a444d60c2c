// SPDX-License-Identifier: GPL-2.0-or-later
// Builds without libpng (the browser's) write and read no PNG.
#include "view/png.h"

bool PngAvailable() { return false; }

bool WritePng(const std::string&, const uint8_t*, int, int) { return false; }

bool EncodePng(const uint8_t*, int, int, std::string&) { return false; }

bool ReadPng(const std::string&, std::vector<uint8_t>&, int&, int&) { return false; }
