#include "world/data_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/program_exit.h"

namespace fs = std::filesystem;

uint8_t TextFile::ReadChar() { return AtEnd() ? 26 : static_cast<uint8_t>(content_[pos_++]); }
void TextFile::SkipLine() {}
int32_t TextFile::ReadIntegerLine() { return 0; }
std::string TextFile::ReadTextLine(size_t) { return {}; }

std::optional<std::string> DataFolder::Find(std::string_view name) const {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(path_, ec)) {
    const std::string candidate = entry.path().filename().string();
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(candidate[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    }
    if (same) return entry.path().string();
  }
  return std::nullopt;
}

bool DataFolder::Exists(std::string_view name) const {
  auto p = Find(name);
  if (!p) return false;
  std::ifstream in(*p, std::ios::binary);
  return in.good();
}

TextFile DataFolder::Read(std::string_view name) {
  auto p = Find(name);
  if (!p) FailIo(2, name);
  std::ifstream in(*p, std::ios::binary);
  if (!in) FailIo(5, name);
  std::ostringstream s;
  s << in.rdbuf();
  return TextFile(std::string(name), s.str());
}

void DataFolder::WriteWhole(std::string_view name, std::string_view content) {
  auto existing = Find(name);
  const std::string target = existing ? *existing : (fs::path(path_) / std::string(name)).string();
  const std::string temp = target + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) FailIo(5, name);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    if (!out) FailIo(101, name);
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) FailIo(101, name);
}

void FailIo(int errorNumber, std::string_view fileName) {
  throw ProgramExit{errorNumber, "Chyba vstupu/vystupu " + std::to_string(errorNumber) +
                                     ": soubor " + std::string(fileName)};
}
