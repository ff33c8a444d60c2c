// SPDX-License-Identifier: GPL-2.0-or-later
// Writing colour-index pictures as PNG files (screenshots, reference images).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False in a build without a PNG library, where both calls below fail.
bool PngAvailable();
// Writes width x height palette indices (0..15) as an RGB PNG; false on failure.
bool WritePng(const std::string& path, const uint8_t* indices, int width, int height);
// The same PNG into out, for a file written in one step.
bool EncodePng(const uint8_t* indices, int width, int height, std::string& out);
// Reads a PNG written by WritePng back into palette indices; false on failure.
bool ReadPng(const std::string& path, std::vector<uint8_t>& indices, int& width, int& height);
