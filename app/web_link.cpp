// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/web_link.h"

#include "base/program_exit.h"
#include "world/data_file.h"
#include "world/level_link.h"
#include "world/translate.h"

namespace {
constexpr std::string_view kBadLink = TrNoop("Odkaz na uroven nelze precist: ");
}  // namespace

// Decodes the text, then parses the result as a level block; each step's error becomes one report
// with the same translated beginning, and a parse error also gives its line.
std::variant<EditLevel, LinkRefused> ReadLinkLevel(const std::string& link) {
  auto decoded = DecodeLevelLink(link);
  if (const auto* error = std::get_if<LinkError>(&decoded)) {
    return LinkRefused{Tr(kBadLink) + error->reason};
  }
  auto parsed = ParseLevelBlock(std::get<std::string>(decoded));
  if (const auto* error = std::get_if<SetError>(&parsed)) {
    return LinkRefused{Tr(kBadLink) + std::to_string(error->line) + ": " + error->reason};
  }
  return std::get<EditLevel>(std::move(parsed));
}

std::variant<std::string, LinkRefused> WriteLinkSet(const EditLevel& level,
                                                    const std::string& folder) {
  try {
    // WriteWhole reports failure by throwing ProgramExit. It is caught here because the page's
    // main calls this outside its try block and expects a value to show.
    DataFolder(folder).WriteWhole(kLinkSetName, LevelSetText(LevelSet{{level}}));
  } catch (const ProgramExit& failed) {
    return LinkRefused{failed.report};
  }
  return folder + "/" + std::string(kLinkSetName);
}
