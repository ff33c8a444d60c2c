// SPDX-License-Identifier: GPL-2.0-or-later
// The windowed device's work per shown frame of the surface, on a renderer
// without a window: lock the streaming texture, expand the indices into it,
// unlock. Benchmarks measure it here; SDL stays behind this header.
#pragma once

#include <memory>

#include "view/screen.h"

class UploadProbe {
 public:
  UploadProbe();
  ~UploadProbe();
  bool Ready() const;
  // Turns the surface into the texture's pixels.
  void Upload(const Surface& surface);

 private:
  // The SDL objects of the probe, kept out of this header.
  struct SdlObjects;
  std::unique_ptr<SdlObjects> sdl_;
};
