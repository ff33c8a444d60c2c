// SPDX-License-Identifier: GPL-2.0-or-later
// The option table's parser and help: what a row promises, for any program.
#include "app/option_table.h"

#include <gtest/gtest.h>

namespace {

// Runs a small option table, with a required value, a checked optional value and a switch, through
// the parser, the synopsis and the help text. The parser hands each value to its row's function,
// which stores it in a Sample and returns an empty string, or returns the message that the parser
// gives back. The tests compare messages, operands and printed text word for word.
struct Sample {
  std::string name;
  int count = 0;
  bool flag = false, showHelp = false, showVersion = false;
};

const OptionRow<Sample> kSampleOptions[] = {
    {"--name", "NAME", "a required value", OptionKind::Required,
     [](Sample& s, const std::string& v) -> std::string {
       s.name = v;
       return "";
     }},
    {"--count", "N", "an optional value", OptionKind::Optional,
     [](Sample& s, const std::string& v) -> std::string {
       // Checking the two allowed words first means std::stoi sees just "1" or "2" and cannot
       // throw; "3" returns "bad --count: 3" and leaves count at 0.
       if (v != "1" && v != "2") return "bad --count: " + v;
       s.count = std::stoi(v);
       return "";
     }},
    {"--flag", nullptr, "a switch", OptionKind::Optional,
     [](Sample& s, const std::string&) -> std::string {
       s.flag = true;
       return "";
     }},
    kHelpOption<Sample>,
    kVersionOption<Sample>,
};

struct Case {
  std::vector<std::string> args;
  std::string error;  // "" when the arguments are accepted
  std::vector<std::string> operands;
};

}  // namespace

TEST(OptionTable, EachRowTakesItsValueAndNamesWhatIsWrong) {
  const Case cases[] = {
      {{"--name", "a"}, "", {}},
      {{"--flag", "--name", "a", "--count", "2"}, "", {}},
      {{"file", "--name", "a", "other"}, "", {"file", "other"}},
      {{}, "missing --name", {}},
      {{"--count", "1"}, "missing --name", {}},
      {{"--name"}, "missing value for --name", {}},
      {{"--name", "a", "--count", "3"}, "bad --count: 3", {}},
      {{"--name", "a", "--bogus"}, "unknown option: --bogus", {}},
      // A switch takes no value: what follows is read on its own.
      {{"--flag", "--name", "a"}, "", {}},
      // --help and --version answer whatever else is missing or follows.
      {{"--help"}, "", {}},
      {{"--version", "--bogus"}, "", {}},
  };
  for (const Case& c : cases) {
    Sample sample;
    std::vector<std::string> operands;
    const std::string error = ParseOptionTable<Sample>(kSampleOptions, c.args, sample, &operands);
    const std::string all = ::testing::PrintToString(c.args);
    EXPECT_EQ(error, c.error) << all;
    // Compared for refused arguments too: in those rows the list must still be empty.
    EXPECT_EQ(operands, c.operands) << all;
  }
  // Without operands, a word that is no option is refused as one.
  Sample sample;
  EXPECT_EQ(ParseOptionTable<Sample>(kSampleOptions, {"--name", "a", "file"}, sample),
            "unknown option: file");
}

TEST(OptionTable, TheHelpListsEveryRowAndTheUsageTheOnesThatRun) {
  const std::span<const OptionRow<Sample>> rows = kSampleOptions;
  EXPECT_EQ(OptionSynopsis(rows), "--name NAME [--count N] [--flag]");
  // The usage text is the caller's own, printed as given and not built from the rows. The widest
  // option, "--name NAME", has 11 characters, so "--flag" is padded by 5 before the gap of two.
  const std::string help = OptionHelp("sample --name NAME", "Does a thing.", rows);
  EXPECT_EQ(help,
            "usage: sample --name NAME\n"
            "Does a thing.\n"
            "\n"
            "options:\n"
            "  --name NAME  a required value\n"
            "  --count N    an optional value\n"
            "  --flag       a switch\n"
            "  --help       print this help and exit\n"
            "  --version    print the game's version and exit\n");
}
