// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/upload_probe.h"

#include <SDL.h>

#include "platform/common/frame.h"

// Expands an indexed surface into a streaming texture, using a software renderer that draws to a
// memory surface. The constructor builds target, renderer and texture in turn and stops at the
// first failure, so a non-null texture, which Ready tests, means all three exist.
struct UploadProbe::SdlObjects {
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
};

UploadProbe::UploadProbe() : sdl_(std::make_unique<SdlObjects>()) {
  sdl_->target = SDL_CreateRGBSurfaceWithFormat(0, 2 * Surface::Width, 2 * Surface::Height, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
  if (sdl_->target == nullptr) return;
  sdl_->renderer = SDL_CreateSoftwareRenderer(sdl_->target);
  if (sdl_->renderer == nullptr) return;
  sdl_->texture = SDL_CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, Surface::Width, Surface::Height);
}

UploadProbe::~UploadProbe() {
  // Released in reverse order of creation, as the texture depends on the renderer and the renderer
  // on the target.
  if (sdl_->texture != nullptr) SDL_DestroyTexture(sdl_->texture);
  if (sdl_->renderer != nullptr) SDL_DestroyRenderer(sdl_->renderer);
  if (sdl_->target != nullptr) SDL_FreeSurface(sdl_->target);
}

bool UploadProbe::Ready() const { return sdl_->texture != nullptr; }

void UploadProbe::Upload(const Surface& surface) {
  void* pixels = nullptr;
  int pitch = 0;
  // The lock supplies the row pitch, which can exceed the width in bytes, so it is passed on with
  // the pixels.
  if (SDL_LockTexture(sdl_->texture, nullptr, &pixels, &pitch) != 0) return;
  ExpandIndexed(surface.pixels.data(), Surface::Width, Surface::Height, pixels, pitch);
  SDL_UnlockTexture(sdl_->texture);
}
