#include "platform/sdl/upload_probe.h"

#include <SDL.h>

#include "platform/common/frame.h"

struct UploadProbe::Parts {
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
};

UploadProbe::UploadProbe() : parts_(std::make_unique<Parts>()) {
  parts_->target = SDL_CreateRGBSurfaceWithFormat(0, 2 * Surface::Width, 2 * Surface::Height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (parts_->target == nullptr) return;
  parts_->renderer = SDL_CreateSoftwareRenderer(parts_->target);
  if (parts_->renderer == nullptr) return;
  parts_->texture = SDL_CreateTexture(parts_->renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, Surface::Width, Surface::Height);
}

UploadProbe::~UploadProbe() {
  if (parts_->texture != nullptr) SDL_DestroyTexture(parts_->texture);
  if (parts_->renderer != nullptr) SDL_DestroyRenderer(parts_->renderer);
  if (parts_->target != nullptr) SDL_FreeSurface(parts_->target);
}

bool UploadProbe::Ready() const { return parts_->texture != nullptr; }

void UploadProbe::Upload(const Surface& surface) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(parts_->texture, nullptr, &pixels, &pitch) != 0) return;
  ExpandIndexed(surface.pixels.data(), Surface::Width, Surface::Height, pixels, pitch);
  SDL_UnlockTexture(parts_->texture);
}
