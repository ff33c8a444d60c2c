// SPDX-License-Identifier: GPL-2.0-or-later
// The fixture of the tests that run the SDL device inside the test process on
// a private X server: one server for the suite, a fresh device and game each.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "test_kit.h"
#include "xvfb_kit.h"

class DeviceOnDisplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<Xvfb>(); }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override {
    if (!server_->Running()) GTEST_SKIP() << "no display can be made: " << server_->Problem();
    setenv("DISPLAY", server_->Display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    device_ = std::make_unique<SdlDevice>();
    game_ = std::make_unique<Game>(*device_, folder_.Path());
    ASSERT_EQ(game_->graphics.EnterGraphics(), 0);
  }
  void TearDown() override {
    game_.reset();
    device_.reset();
    unsetenv("SDL_AUDIODRIVER");
  }

  static inline std::unique_ptr<Xvfb> server_;
  TempFolder folder_;
  std::unique_ptr<SdlDevice> device_;
  std::unique_ptr<Game> game_;
};
