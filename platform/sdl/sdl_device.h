// The windowed machine on SDL2: one window, the keyboard and the PC speaker.
#pragma once

#include "platform/device.h"

class SdlDevice : public Device {
 public:
  SdlDevice();
  ~SdlDevice() override;
  bool Open() override;
  void Show(const Screen& screen) override;
  bool KeyReady() override;
  RawKey TakeKey() override;
  void Sound(int hz) override;
  void Wait(int ms) override;
  int64_t NowMs() override;
  LocalTime Clock() override;
  uint32_t RandomSeed() override;
};
