// SPDX-License-Identifier: GPL-2.0-or-later
// A program's command-line options as one table: each row names an option,
// the value it takes, its line of help and what it sets. The parser and the
// help text both read the table, so an option is added by adding a row.
#pragma once

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

enum class OptionKind {
  Optional,
  Required,
  Answer,  // --help, --version: the program answers it and does nothing else
};

template <typename Options>
struct OptionRow {
  const char* name;   // "--dir"
  const char* value;  // the value's name in the help ("DIR"); nullptr for a switch
  const char* help;   // one line
  OptionKind kind;
  // Sets what the option stands for; returns "" or a one-line error naming the value.
  std::string (*set)(Options& options, const std::string& value);
};

// The row of that name, or nullptr.
template <typename Options>
const OptionRow<Options>* FindOption(std::span<const OptionRow<Options>> rows,
                                     const std::string& name) {
  for (const OptionRow<Options>& row : rows) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// Sets options from args (the arguments after the program's name). Arguments
// that are no option go to operands when the program takes any; otherwise,
// like an unknown option, they are an error. Returns "" or a one-line error.
template <typename Options>
std::string ParseOptionTable(std::span<const OptionRow<Options>> rows,
                             const std::vector<std::string>& args, Options& options,
                             std::vector<std::string>* operands = nullptr) {
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    const OptionRow<Options>* row = FindOption(rows, name);
    if (row == nullptr) {
      if (operands == nullptr || name.starts_with("--")) return "unknown option: " + name;
      operands->push_back(name);
      continue;
    }
    std::string value;
    if (row->value != nullptr) {
      if (i + 1 >= args.size()) return "missing value for " + name;
      value = args[++i];
    }
    if (std::string error = row->set(options, value); !error.empty()) return error;
    if (row->kind == OptionKind::Answer) return "";
    given.insert(name);
  }
  for (const OptionRow<Options>& row : rows) {
    if (row.kind == OptionKind::Required && !given.contains(row.name))
      return std::string("missing ") + row.name;
  }
  return "";
}

// "--dir DIR --keys FILE [--dump FILE] ...": the options that run the
// program, in the table's order.
template <typename Options>
std::string OptionSynopsis(std::span<const OptionRow<Options>> rows) {
  std::string synopsis;
  for (const OptionRow<Options>& row : rows) {
    if (row.kind == OptionKind::Answer) continue;
    std::string item = row.name;
    if (row.value != nullptr) item += std::string(" ") + row.value;
    if (!synopsis.empty()) synopsis += ' ';
    synopsis += row.kind == OptionKind::Required ? item : "[" + item + "]";
  }
  return synopsis;
}

// The usage line, what the program does, then one line per option.
template <typename Options>
std::string OptionHelp(const std::string& usage, const std::string& about,
                       std::span<const OptionRow<Options>> rows) {
  auto left = [](const OptionRow<Options>& row) {
    std::string text = std::string("  ") + row.name;
    if (row.value != nullptr) text += std::string(" ") + row.value;
    return text;
  };
  size_t column = 0;
  for (const OptionRow<Options>& row : rows) column = std::max(column, left(row).size() + 2);
  std::string help = "usage: " + usage + "\n" + about + "\n\noptions:\n";
  for (const OptionRow<Options>& row : rows) {
    std::string line = left(row);
    line.resize(column, ' ');
    help += line + row.help + "\n";
  }
  return help;
}

// The two rows every program has; Options holds showHelp and showVersion.
template <typename Options>
constexpr OptionRow<Options> kHelpOption = {"--help", nullptr, "print this help and exit",
                                            OptionKind::Answer,
                                            [](Options& o, const std::string&) -> std::string {
                                              o.showHelp = true;
                                              return "";
                                            }};
template <typename Options>
constexpr OptionRow<Options> kVersionOption = {
    "--version", nullptr, "print the game's version and exit", OptionKind::Answer,
    [](Options& o, const std::string&) -> std::string {
      o.showVersion = true;
      return "";
    }};

// What a program does with its options read: nothing to go on, or else the
// exit code it ends with after printing the help, the version or the error
// (64, with the usage, as for any wrong option).
template <typename Options>
std::optional<int> AnswerOptions(const std::string& program, const std::string& operandsUsage,
                                 const std::string& about, std::span<const OptionRow<Options>> rows,
                                 const Options& options, const std::string& error,
                                 const char* versionLine) {
  std::string usage = program;
  for (const std::string& part : {OptionSynopsis(rows), operandsUsage}) {
    if (!part.empty()) usage += " " + part;
  }
  if (!error.empty()) {
    // The usage helps with a wrong option, not with a wrong value (a language
    // the game does not speak names the ones it does).
    const bool aboutOptions = error.starts_with("unknown option") || error.starts_with("missing");
    std::fprintf(stderr, "%s: %s%s\n", program.c_str(), error.c_str(),
                 aboutOptions ? (" (usage: " + usage + ")").c_str() : "");
    return 64;
  }
  if (options.showVersion) {
    std::printf("%s\n", versionLine);
    return 0;
  }
  if (options.showHelp) {
    std::fputs(OptionHelp(usage, about, rows).c_str(), stdout);
    return 0;
  }
  return std::nullopt;
}
