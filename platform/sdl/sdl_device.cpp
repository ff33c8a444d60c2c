#include "platform/sdl/sdl_device.h"

#include <SDL.h>

SdlDevice::SdlDevice() {}
SdlDevice::~SdlDevice() {}
bool SdlDevice::Open() { return false; }
void SdlDevice::Show(const Screen&) {}
bool SdlDevice::KeyReady() { return false; }
RawKey SdlDevice::TakeKey() { return {}; }
void SdlDevice::Sound(int) {}
void SdlDevice::Wait(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }
int64_t SdlDevice::NowMs() { return static_cast<int64_t>(SDL_GetTicks64()); }
LocalTime SdlDevice::Clock() { return {}; }
uint32_t SdlDevice::RandomSeed() { return static_cast<uint32_t>(SDL_GetTicks()); }
