// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Groups as "delay:key,key|delay:..." with extended keys as 0/scan.
std::string Shape(const KeyScript& script) {
  std::string out;
  for (const KeyGroup& g : script.groups) {
    // The bar goes in front of each group but the first. A group without keys still shows its
    // delay, as in "0:13|700:".
    if (!out.empty()) out += '|';
    out += std::to_string(g.delayMs) + ':';
    for (size_t i = 0; i < g.keys.size(); ++i) {
      if (i > 0) out += ',';
      out += std::to_string(g.keys[i].character);
      if (g.keys[i].character == 0) out += '/' + std::to_string(g.keys[i].scanCode);
    }
  }
  return out;
}

struct GoodCase {
  const char* script;
  // What Shape must return for the parsed script.
  const char* shape;
};

TEST(KeyScript, TokensRepeatsAndWaits) {
  // Even an empty script has one group, "0:". A wait opens a new group only after keys: "wait:250
  // Enter" sets the first group's delay, and waits in a row add up, 100 + 200 = 300. Inside quotes
  // '#' is a key, outside it starts a comment, and *0 leaves its token out.
  const GoodCase cases[] = {
      {"", "0:"},
      {"Enter Esc Tab Bksp Space", "0:13,27,9,8,32"},
      {"Up Down Left Right Home End PgUp PgDn Ins Del",
       "0:0/72,0/80,0/75,0/77,0/71,0/79,0/73,0/81,0/82,0/83"},
      {"F1 F2 F3 F4 F5 F6 F7 F8 F9 F10", "0:0/59,0/60,0/61,0/62,0/63,0/64,0/65,0/66,0/67,0/68"},
      {"\"a b\"", "0:97,32,98"},
      {"\"#x\" # a comment \"y\"\nEnter", "0:35,120,13"},
      {"\"\"", "0:"},
      {"chr:1 chr:65 chr:255", "0:1,65,255"},
      {"Up*3", "0:0/72,0/72,0/72"},
      {"\"ab\"*2 chr:66*2", "0:97,98,97,98,66,66"},
      {"Esc*0 Enter", "0:13"},
      {"Enter wait:500 Esc", "0:13|500:27"},
      {"wait:250 Enter", "250:13"},
      {"Enter wait:100 wait:200 Esc", "0:13|300:27"},
      {"Enter wait:100*3 Esc", "0:13|300:27"},
      {"Enter wait:700", "0:13|700:"},
      {"Enter#comment\r\n\tEsc", "0:13,27"},
  };
  for (const GoodCase& c : cases) {
    const KeyScript script = ParseKeyScript(c.script);
    EXPECT_TRUE(script.Ok()) << c.script << ": " << script.error;
    EXPECT_EQ(Shape(script), c.shape) << c.script;
  }
}

struct BadCase {
  const char* script;
  const char* named;  // the part of the one-line error that names the token
};

TEST(KeyScript, AMalformedTokenIsNamedWithItsLine) {
  const BadCase cases[] = {
      {"Enter Foo", "line 1: unknown key token: Foo"},
      {"Enter\n\nenter", "line 3: unknown key token: enter"},
      {"a", "unknown key token: a"},
      {"F11", "unknown key token: F11"},
      {"chr:0", "unknown key token: chr:0"},
      {"chr:256", "unknown key token: chr:256"},
      {"chr:x", "unknown key token: chr:x"},
      {"wait:", "unknown key token: wait:"},
      {"wait:-5", "unknown key token: wait:-5"},
      {"Up*", "bad repeat count: Up*"},
      {"Up*x", "bad repeat count: Up*x"},
      {"Up*-1", "bad repeat count: Up*-1"},
      {"Up*99999999", "bad repeat count: Up*99999999"},
      {"Enter\n\"abc", "line 2: unclosed quote: \"abc"},
      {"Enter\r\n\"abc\r\nEsc\r\n", "line 2: unclosed quote: \"abc"},
      {"\"ab\"x", "unknown key token: \"ab\"x"},
      {"chr:65*1000000 chr:65*1000000 \"abcdefghijklmnopqrst\"*1000000",
       "script too long: \"abcdefghijklmnopqrst\"*1000000"},
  };
  for (const BadCase& c : cases) {
    const KeyScript script = ParseKeyScript(c.script);
    // Stops here because a script that parsed has no error text to search.
    ASSERT_FALSE(script.Ok()) << c.script;
    // A search and not a comparison, since some rows leave out the line number.
    EXPECT_NE(script.error.find(c.named), std::string::npos)
        << c.script << " gave " << script.error;
    // Looks for '\r' too: in a script with "\r\n" line ends, an unclosed quote must be cut before
    // both characters.
    EXPECT_EQ(script.error.find_first_of("\r\n"), std::string::npos)
        << "one line: " << script.error;
  }
}

}  // namespace
