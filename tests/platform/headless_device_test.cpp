#include <gtest/gtest.h>

#include "test_kit.h"

TEST(HeadlessDevice, KeysAfterAWaitAdvanceTheClockWhenRead) {
  HeadlessOptions options;
  options.script = {KeyGroup{0, {RawKey{'a', 0}}}, KeyGroup{500, {RawKey{'b', 0}}}};
  HeadlessDevice device(options);
  EXPECT_TRUE(device.KeyReady());
  EXPECT_EQ(device.TakeKey().character, 'a');
  EXPECT_FALSE(device.KeyReady());
  EXPECT_EQ(device.TakeKey().character, 'b');
  EXPECT_EQ(device.NowMs(), 500);
  EXPECT_THROW(device.KeyReady(), HeadlessStop);
}
