// SPDX-License-Identifier: GPL-2.0-or-later
// The key script's pointer tokens and how the headless machine hands them
// out: in order with the keys to a program that reads the pointer, and
// passed over by one that never asks (the game).
#include <gtest/gtest.h>

#include "platform/common/pointer_map.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/key_script.h"

namespace {

using Kind = PointerEvent::Kind;

HeadlessDevice DeviceFor(const std::string& script) {
  KeyScript keys = ParseKeyScript(script);
  EXPECT_TRUE(keys.Ok()) << keys.error;
  HeadlessOptions options;
  options.script = keys.groups;
  return HeadlessDevice(options);
}

TEST(PointerScript, BadPointerTokensAreRefusedByName) {
  for (const char* token : {"click:640,0", "click:0,480", "click:1", "click:1,2,3", "drag:1,2,3",
                            "click:a,b", "click:-1,4", "drag:1,2,3,4,5", "click:"}) {
    const KeyScript script = ParseKeyScript(std::string("Enter ") + token);
    EXPECT_FALSE(script.Ok()) << token;
    EXPECT_NE(script.error.find(token), std::string::npos) << script.error;
  }
}

TEST(PointerScript, AReaderOfThePointerGetsEventsAndKeysInScriptOrder) {
  HeadlessDevice device = DeviceFor("Tab drag:10,20,13,20 chr:65 click:639,479");
  std::vector<std::string> seen;
  while (device.ScriptLeft()) {
    if (device.PointerReady()) {
      const PointerEvent e = device.TakePointer();
      const char* kind = e.kind == Kind::Down ? "down" : e.kind == Kind::Move ? "move" : "up";
      seen.push_back(std::string(kind) + " " + std::to_string(e.x) + "," + std::to_string(e.y));
    } else if (device.KeyReady()) {
      seen.push_back("key " + std::to_string(device.TakeKey()));
    }
  }
  const std::vector<std::string> expected = {"key 9",      "down 10,20",   "move 11,20",
                                             "move 12,20", "move 13,20",   "up 13,20",
                                             "key 65",     "down 639,479", "up 639,479"};
  EXPECT_EQ(seen, expected);
}

TEST(PointerScript, AProgramThatNeverAsksReadsOnlyTheKeys) {
  HeadlessDevice device = DeviceFor("chr:65 click:5,5 wait:100 chr:66 drag:1,1,9,9");
  std::vector<int> keys;
  try {
    for (;;) keys.push_back(device.TakeKey());
  } catch (const HeadlessStop& stop) {
    EXPECT_EQ(stop.cause, HeadlessStop::Cause::Script);
  }
  EXPECT_EQ(keys, (std::vector<int>{65, 66}));
  EXPECT_GE(device.NowMs(), 100);
}

}  // namespace

namespace {

// A queue the program does not read fast enough keeps every press and
// release, in order, and lets the oldest moves go.
TEST(PointerQueue, AFullQueueDropsOldMovesNeverPressesOrReleases) {
  PointerQueue queue;
  queue.Push({PointerEvent::Kind::Down, 1, 1});
  for (int i = 0; i < 400; ++i) queue.Push({PointerEvent::Kind::Move, static_cast<int16_t>(i), 1});
  queue.Push({PointerEvent::Kind::Up, 2, 2});
  std::vector<PointerEvent> taken;
  while (!queue.Empty()) taken.push_back(queue.Take());
  ASSERT_EQ(taken.size(), kMostPointerEvents);
  EXPECT_EQ(taken.front(), (PointerEvent{PointerEvent::Kind::Down, 1, 1}));
  EXPECT_EQ(taken.back(), (PointerEvent{PointerEvent::Kind::Up, 2, 2}));
  EXPECT_EQ(taken[1].x, 400 - static_cast<int>(kMostPointerEvents) + 2) << "the newest moves stay";
}

}  // namespace
