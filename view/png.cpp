// SPDX-License-Identifier: GPL-2.0-or-later
#include "view/png.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "view/screen.h"

namespace {

// Converts between pictures of palette indices and RGB PNG data through libpng. EncodePng builds
// the whole PNG in a string and WritePng then puts that string in a file, so a failed encoding
// never touches the path. ReadPng goes the other way and maps each RGB value back to its index in
// kPalette. In both directions a libpng error jumps to the setjmp block of the running function,
// which frees the libpng structures and returns false.
struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Failures are reported by the result, not on the terminal.
void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

}  // namespace

bool PngAvailable() { return true; }

namespace {
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}
// The string needs no flushing, but a null flush function would make libpng fall back to its stdio
// one, which would take the string for a FILE.
void NoFlush(png_structp) {}
}  // namespace

bool EncodePng(const uint8_t* indices, int width, int height, std::string& out) {
  out.clear();
  if (!indices || width <= 0 || height <= 0) return false;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // The buffer is constructed before setjmp, so a jump back skips no destructor and the error
  // branch's return frees it as usual.
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  // libpng reports errors by jumping back here.
  if (setjmp(png_jmpbuf(png))) {
    // The caller's string keeps what was appended before the error, so its content counts only
    // when the result is true.
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The mask keeps the lookup inside the 16 entries: 6 and 22 both give 0xAA5500, stored as
      // the bytes AA, 55, 00.
      const uint32_t rgb = kPalette[indices[static_cast<size_t>(y) * width + x] & 15];
      row[static_cast<size_t>(x) * 3 + 0] = static_cast<png_byte>(rgb >> 16);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(rgb >> 8);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(rgb);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WritePng(const std::string& path, const uint8_t* indices, int width, int height) {
  std::string bytes;
  if (!EncodePng(indices, width, height, bytes)) return false;
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  // The flush pushes buffered bytes out while a failure can still be returned; FileCloser ignores
  // the result of fclose.
  return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
         std::fflush(file.get()) == 0;
}

bool ReadPng(const std::string& path, std::vector<uint8_t>& indices, int& width, int& height) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // The picture is built here and moved to the caller only at the end, so a failed read leaves
  // indices, width and height as they were.
  std::vector<png_byte> row;
  std::vector<uint8_t> out;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Whatever the file's layout, read it as 8-bit RGB.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  const int w = static_cast<int>(png_get_image_width(png, info));
  const int h = static_cast<int>(png_get_image_height(png, info));
  // png_read_row fills as many bytes as libpng reports for a row, so any count but three per pixel
  // would not fit the buffer.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 3) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  row.resize(static_cast<size_t>(w) * 3);
  out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  bool allInPalette = true;
  for (int y = 0; y < h; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < w; ++x) {
      const uint32_t rgb =
          (uint32_t{row[x * 3u]} << 16) | (uint32_t{row[x * 3u + 1]} << 8) | row[x * 3u + 2];
      // Only an exact match counts: 0x5555FF gives 9, while 0x5555FE gives no index and fails the
      // whole read after the last row.
      int found = -1;
      for (int c = 0; c < 16; ++c)
        if (kPalette[static_cast<size_t>(c)] == rgb) found = c;
      if (found < 0) allInPalette = false;
      out[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(found < 0 ? 0 : found);
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!allInPalette) return false;
  indices = std::move(out);
  width = w;
  height = h;
  return true;
}
