// SPDX-License-Identifier: GPL-2.0-or-later
// The table of shipped versions knows the files the tree ships now, so the
// next version replaces a player's copy of them; anything else is the
// player's own.
#include "world/shipped_files.h"

#include <gtest/gtest.h>

#include "test_kit.h"

TEST(ShippedFiles, TheTableKnowsTheFilesOfThisVersion) {
  for (const char* name : {"KVOL2.DAT", "VANT02.TXT"}) {
    const std::string content = ShippedFile(name);
    ASSERT_FALSE(content.empty()) << name;
    EXPECT_TRUE(IsShippedVersion(name, content))
        << "data/" << name << " is not in world/shipped_versions.inc; after changing it, run "
        << "tools/shipped_versions.sh > world/shipped_versions.inc and commit both";
    EXPECT_TRUE(IsShippedVersion("kvol2.dat", ShippedFile("KVOL2.DAT")));
    EXPECT_FALSE(IsShippedVersion(name, content + "\r\n")) << "one byte more is the player's";
    EXPECT_FALSE(IsShippedVersion(name, ""));
  }
  EXPECT_FALSE(IsShippedVersion("VANT02.TXT", ShippedFile("KVOL2.DAT")));
}
