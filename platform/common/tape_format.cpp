// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/tape_format.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// 2^31 - 1, so a count read from a tape fits the cast to uint32_t in ReadToken.
constexpr int64_t kMaxCount = 2147483647;
// 2^40 milliseconds, about 34 years.
constexpr int64_t kMaxWaitMs = int64_t{1} << 40;
// A settings or saved-games file up to one byte more than the game reads, so
// that one too large stays too large in the replay.
constexpr size_t kMaxFileBytes = (size_t{1} << 20) + 1;

// Reads a decimal number that must fill the whole text, with both bounds included. Leading zeros
// are accepted, which ClockToken needs for parts such as "09"; a plus sign, a space, an empty text
// or a lone minus gives nullopt.
std::optional<int64_t> Number(std::string_view text, int64_t min, int64_t max) {
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // Eighteen digits make at most 10^18 - 1, so the sum below cannot overflow an int64_t.
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < min || value > max) return std::nullopt;
  return value;
}

// Takes exactly the eight lower-case digits that PutHex8 writes; each digit moves the value up
// four bits, so "0000001f" gives 1 * 16 + 15 = 31.
std::optional<uint32_t> Hex32(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return value;
}

// The words are views into the line, so they hold good just as long as the text that was parsed.
// Several spaces together separate like one, and a blank line gives no words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    const size_t start = at;
    while (at < line.size() && line[at] != ' ') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// Folds the ASCII capitals alone, 'A' (65) to 'a' (97), so the result does not depend on the
// locale.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Accepts the word "none" or 64 lower-case hexadecimal digits, the form Sha256Hex gives; capitals
// are refused.
bool ShaText(std::string_view text) {
  if (text == "none") return true;
  if (text.size() != 64) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Writes file content as lines that start with '|', so none can be taken for a line of the tape
// itself. The four bytes a, %, line feed, b become "|a%25%0A" and, on the next line, "|b". The
// caller leaves out empty content, which would otherwise give a bare "|".
std::string Escaped(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "|";
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<uint8_t>(bytes[i]);
    if (c >= 0x20 && c <= 0x7E && c != '%') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
    // A line of the file is a line of the tape.
    if (c == '\n' && i + 1 < bytes.size()) out += "\n|";
  }
  out += '\n';
  return out;
}

// Undoes Escaped for one line, without its '|'. It appends to out, so ParseTape can build a file
// line by line; the file's own line feeds come from "%0A", not from the tape's line ends.
bool Unescape(std::string_view text, std::string& out) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Two digits must follow the sign: "%41" has size 3 and passes at i = 0, while "%4" has size 2
    // and is refused.
    if (i + 2 >= text.size()) return false;
    int value = 0;
    for (int k = 1; k <= 2; ++k) {
      const char c = text[i + k];
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    out += static_cast<char>(value);
    // Skips the two digits; the loop's own step passes the sign.
    i += 2;
  }
  return true;
}

// Checks the length and the separators first, so each part can then be cut out at a fixed place.
// It reads what TapeClockToken writes after its 'c'.
std::optional<LocalTime> ClockToken(std::string_view text) {
  // YYYY-MM-DD/W/HH:MM:SS.hh
  if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != '/' || text[12] != '/' ||
      text[15] != ':' || text[18] != ':' || text[21] != '.') {
    return std::nullopt;
  }
  auto part = [&](size_t at, size_t n, int64_t min, int64_t max) {
    return Number(text.substr(at, n), min, max);
  };
  auto year = part(0, 4, 1, 9999), month = part(5, 2, 1, 12), day = part(8, 2, 1, 31);
  auto weekday = part(11, 1, 0, 6), hour = part(13, 2, 0, 23), minute = part(16, 2, 0, 59);
  // The second may be 60, which leaves room for a leap second.
  auto second = part(19, 2, 0, 60), hundredths = part(22, 2, 0, 99);
  if (!year || !month || !day || !weekday || !hour || !minute || !second || !hundredths) {
    return std::nullopt;
  }
  LocalTime t;
  t.year = static_cast<int>(*year);
  t.month = static_cast<int>(*month);
  t.day = static_cast<int>(*day);
  t.weekday = static_cast<int>(*weekday);
  t.hour = static_cast<int>(*hour);
  t.minute = static_cast<int>(*minute);
  t.second = static_cast<int>(*second);
  t.hundredths = static_cast<int>(*hundredths);
  return t;
}

// One token of the readings; false when it is none.
bool ReadToken(std::string_view token, Tape& tape) {
  TapeItem item;
  // Words gives no empty word, so there is a first character to read.
  const char kind = token[0];
  std::string_view rest = token.substr(1);
  // Reads the optional repeat count of '-' and '+'. The sign is the token's kind and is already
  // cut off, so "-12" is twelve times NoKey, not a negative number; a bare "-" keeps the item's
  // default count.
  auto count = [&](TapeItem::Kind k) {
    item.kind = k;
    if (rest.empty()) return true;
    auto n = Number(rest, 1, kMaxCount);
    if (!n) return false;
    item.count = static_cast<uint32_t>(*n);
    return true;
  };
  bool ok = false;
  switch (kind) {
    case '-':
      ok = count(TapeItem::Kind::NoKey);
      break;
    case '+':
      ok = count(TapeItem::Kind::KeyWaits);
      break;
    case 'k':
    case 't': {
      const size_t at = rest.find('@');
      // Without an '@', at is npos and substr gives the whole rest, so the wait stays 0. "k13@250"
      // gives key 13 and a wait of 250; "@0" is refused.
      auto key = Number(rest.substr(0, at), 0, 255);
      std::optional<int64_t> wait = int64_t{0};
      if (at != std::string_view::npos) wait = Number(rest.substr(at + 1), 1, kMaxWaitMs);
      if (!key || !wait) return false;
      // A 'k' token stands for two items, KeyWaits and then Take; 't' gives the Take alone. The
      // first is added here, once the numbers have proved good, and the Take after the switch.
      if (kind == 'k') tape.items.push_back(TapeItem{TapeItem::Kind::KeyWaits, 1, 0, 0});
      item = TapeItem{TapeItem::Kind::Take, 1, *key, *wait};
      ok = true;
      break;
    }
    case 'o': {
      auto value = Number(rest, 0, 1);
      ok = value.has_value();
      item = TapeItem{TapeItem::Kind::Open, 1, value.value_or(0), 0};
      break;
    }
    case 'r': {
      // The whole range of an unsigned 32-bit number, 2^32 - 1 at most.
      auto value = Number(rest, 0, 4294967295LL);
      ok = value.has_value();
      item = TapeItem{TapeItem::Kind::Seed, 1, value.value_or(0), 0};
      break;
    }
    case 'm': {
      // 2^59 has 18 digits, the most that Number reads, so a wider range here would need a change
      // there too.
      auto value = Number(rest, -(int64_t{1} << 59), int64_t{1} << 59);
      ok = value.has_value();
      item = TapeItem{TapeItem::Kind::Monotonic, 1, value.value_or(0), 0};
      break;
    }
    case 'c': {
      auto t = ClockToken(rest);
      ok = t.has_value();
      if (ok) {
        // The item holds the clock's index, so it must be made before the push: the first clock
        // gets 0.
        item = TapeItem{TapeItem::Kind::Clock, 1, static_cast<int64_t>(tape.clocks.size()), 0};
        tape.clocks.push_back(*t);
      }
      break;
    }
    case 'q': {
      // A pointer event where the program took one: "qd120,45".
      const size_t comma = rest.find(',');
      const std::string_view kinds = "dmu";
      // The letter's place in "dmu" becomes the event's Kind, 0, 1 or 2. PointerToken uses the
      // same order, and existing tapes depend on it.
      if (rest.empty() || kinds.find(rest[0]) == std::string_view::npos ||
          comma == std::string_view::npos) {
        return false;
      }
      // A kind letter stands at rest[0], so the comma is at 1 or later and comma - 1 cannot wrap.
      // The limits are the 640 x 480 picture's, and fit the ten bits PointerValue gives each
      // coordinate.
      auto x = Number(rest.substr(1, comma - 1), 0, 639);
      auto y = Number(rest.substr(comma + 1), 0, 479);
      if (!x || !y) return false;
      PointerEvent event{static_cast<PointerEvent::Kind>(kinds.find(rest[0])),
                         static_cast<int16_t>(*x), static_cast<int16_t>(*y)};
      item = TapeItem{TapeItem::Kind::Pointer, 1, PointerValue(event), 0};
      ok = true;
      break;
    }
    case 'x':
      ok = rest.size() == 1 &&
           std::string_view("ovktswmcrpq").find(rest[0]) != std::string_view::npos;
      item.kind = TapeItem::Kind::Stop;
      // The value is the character code of the letter itself.
      item.value = ok ? rest[0] : 0;
      break;
    default:
      return false;
  }
  if (ok) tape.items.push_back(item);
  return ok;
}

// Reads a line written by TapeCheckLine: the word "check", five decimal numbers and two hashes.
// The numbers are stored in tape.checks, and the item among the readings holds their index, so a
// check keeps its place between the readings.
bool ReadCheck(const std::vector<std::string_view>& w, Tape& tape) {
  if (w.size() != 8) return false;
  auto tick = Number(w[1], 0, kMaxCount * 8);
  auto level = Number(w[2], -32768, 32767), x = Number(w[3], -32768, 32767);
  auto y = Number(w[4], -32768, 32767), diamonds = Number(w[5], -32768, 32767);
  auto board = Hex32(w[6]), state = Hex32(w[7]);
  if (!tick || !level || !x || !y || !diamonds || !board || !state) return false;
  tape.items.push_back(
      TapeItem{TapeItem::Kind::Check, 1, static_cast<int64_t>(tape.checks.size()), 0});
  tape.checks.push_back(TapeCheck{*tick, static_cast<int>(*level), static_cast<int>(*x),
                                  static_cast<int>(*y), static_cast<int>(*diamonds), *board,
                                  *state});
  return true;
}

// Appends a number as printf's "%0*d" writes it: the sign, then the digits
// with zeros before them up to width characters in all. Written here, as the
// C library's printf would bring its floating-point formatting into the page.
void PutDigits(std::string& out, int64_t n, int width = 0) {
  char digits[24];
  // Negating as unsigned also works for the lowest int64_t, whose positive counterpart does not
  // fit the signed type.
  const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  if (n < 0) out += '-';
  // The sign counts towards the width: -5 at width 4 has length 2, gets two zeros and comes out as
  // "-005".
  const int length = static_cast<int>(end - digits) + (n < 0 ? 1 : 0);
  out.append(static_cast<size_t>(std::max(0, width - length)), '0');
  out.append(digits, end);
}

// Appends printf's "%08x".
void PutHex8(std::string& out, uint32_t n) {
  char digits[8];
  char* end = std::to_chars(digits, digits + sizeof digits, n, 16).ptr;
  // A 32-bit number has at most eight digits, so the difference is not negative: 31 is written
  // "1f" with six zeros before it.
  out.append(static_cast<size_t>(8 - (end - digits)), '0');
  out.append(digits, end);
}

}  // namespace

// Each field brings the character before it, the first being the 'c' by which ReadToken knows a
// clock. Width 0 leaves the weekday unpadded, so a time within ClockToken's ranges gives the 24
// characters it expects after the 'c'.
std::string TapeClockToken(const LocalTime& t) {
  // "c%04d-%02d-%02d/%d/%02d:%02d:%02d.%02d"
  const struct {
    char before;
    int value, width;
  } fields[] = {{'c', t.year, 4}, {'-', t.month, 2},  {'-', t.day, 2},    {'/', t.weekday, 0},
                {'/', t.hour, 2}, {':', t.minute, 2}, {':', t.second, 2}, {'.', t.hundredths, 2}};
  std::string out;
  for (const auto& field : fields) {
    out += field.before;
    PutDigits(out, field.value, field.width);
  }
  return out;
}

std::string TapeCheckLine(const TapeCheck& c) {
  // "check %lld %d %d %d %d %08x %08x\n"
  std::string out = "check";
  // ReadCheck takes the numbers by position, so this order and the hashes after it must match the
  // order there.
  for (const int64_t n :
       {c.tick, int64_t{c.level}, int64_t{c.x}, int64_t{c.y}, int64_t{c.diamonds}}) {
    out += ' ';
    PutDigits(out, n);
  }
  for (const uint32_t hash : {c.boardHash, c.stateHash}) {
    out += ' ';
    PutHex8(out, hash);
  }
  return out + '\n';
}

// Writes the lines in the order ParseTape demands them. tape.files goes out as it stands, so it
// must hold the settings file first and the saved games second.
std::string TapeHeaderText(const Tape& tape) {
  std::string out(kTapeFormatLine);
  out += "\ngame " + tape.gameVersion + "\n";
  if (!tape.language.empty()) out += "lang " + tape.language + "\n";
  out += "sha256 " + std::string(kTapeLevelFile) + " " + tape.levelSha + "\n";
  out += "sha256 " + std::string(kTapeDescriptionFile) + " " + tape.descriptionSha + "\n";
  for (const TapeFile& file : tape.files) {
    // A missing file and an empty one stay distinct: "nofile" for the first, size 0 and no content
    // lines for the second.
    if (!file.present) {
      out += "nofile " + file.name + "\n";
      continue;
    }
    // The size counts the bytes before escaping, which is what ParseTape compares after undoing
    // it.
    out += "file " + file.name + " " + std::to_string(file.content.size()) + "\n";
    if (!file.content.empty()) out += Escaped(file.content);
  }
  out += "readings\n";
  return out;
}

// Returns "" on success, otherwise the reason for refusal. The tape is emptied first and filled
// along the way, so after a refusal it may hold a part of what was read.
std::string ParseTape(std::string_view text, Tape& tape) {
  tape = Tape{};
  if (text.size() > kMaxTapeBytes) {
    return "larger than " + std::to_string(kMaxTapeBytes) + " bytes";
  }
  // The lines, each without its line end; a last line without one is cut off.
  std::vector<std::string_view> lines;
  bool cut = false;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    if (end == std::string_view::npos) {
      cut = true;
      break;
    }
    std::string_view line = text.substr(at, end - at);
    // Must come before the check for control characters below, which would otherwise refuse a tape
    // with CR LF line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  auto at = [&](size_t n, const std::string& what) {
    return "line " + std::to_string(n + 1) + ": " + what;
  };
  // From here on the text is plain ASCII, so the messages further down can quote it.
  for (size_t n = 0; n < lines.size(); ++n) {
    for (char c : lines[n]) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u > 0x7E) return at(n, "not a tape (a byte outside plain text)");
    }
  }
  size_t n = 0;
  if (lines.empty() || lines[0] != kTapeFormatLine) {
    if (!lines.empty() && lines[0].starts_with("VANT02 TAPE ")) {
      return "a tape of another format (" + std::string(lines[0]) + ", this game reads " +
             std::string(kTapeFormatLine) + ")";
    }
    // A single line without a line end leaves lines empty but sets cut, so it is reported as not a
    // tape rather than as empty.
    return lines.empty() && !cut ? "empty, not a tape" : "line 1: not a tape";
  }
  ++n;
  auto needLine = [&](std::string_view start) {
    return n < lines.size() && lines[n].starts_with(start);
  };
  if (!needLine("game ")) return at(n, cut && n >= lines.size() ? "cut off" : "no game version");
  tape.gameVersion = std::string(lines[n++].substr(5));
  // The language line is optional; without it, tape.language stays empty and the digests are read
  // from this same line.
  if (needLine("lang ")) {
    const std::string_view code = lines[n].substr(5);
    if (code.empty() || code.size() > 8 ||
        code.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos) {
      return at(n, "no language code");
    }
    tape.language = std::string(code);
    ++n;
  }
  for (auto [name, sha] : {std::pair{kTapeLevelFile, &tape.levelSha},
                           std::pair{kTapeDescriptionFile, &tape.descriptionSha}}) {
    const auto w = n < lines.size() ? Words(lines[n]) : std::vector<std::string_view>{};
    if (w.size() != 3 || w[0] != "sha256" || w[1] != name || !ShaText(w[2])) {
      return at(n, n >= lines.size() ? "cut off" : "no digest of " + std::string(name));
    }
    *sha = std::string(w[2]);
    ++n;
  }
  // Both files must be accounted for, in this order. The name's case may differ, and the tape's
  // own spelling is kept.
  for (std::string_view name : {kTapeSettingsFile, kTapeSavedGamesFile}) {
    const auto w = n < lines.size() ? Words(lines[n]) : std::vector<std::string_view>{};
    TapeFile file;
    const bool named = w.size() >= 2 && SameName(w[1], name);
    if (named && w[0] == "nofile" && w.size() == 2) {
      file.name = std::string(w[1]);
      tape.files.push_back(file);
      ++n;
      continue;
    }
    if (!named || w[0] != "file" || w.size() != 3) {
      return at(n, n >= lines.size() ? "cut off" : "no file line for " + std::string(name));
    }
    auto bytes = Number(w[2], 0, kMaxFileBytes);
    if (!bytes) return at(n, "bad size of " + std::string(name));
    file.name = std::string(w[1]);
    file.present = true;
    ++n;
    while (n < lines.size() && lines[n].starts_with('|')) {
      if (!Unescape(lines[n].substr(1), file.content)) return at(n, "bad escape");
      // Tested after each line, so the message points to the line that exceeds the size.
      if (file.content.size() > static_cast<size_t>(*bytes))
        return at(n, std::string(name) + " longer than its size");
      ++n;
    }
    // Also catches content lines that are missing, since the readings would then begin too early.
    if (file.content.size() != static_cast<size_t>(*bytes)) {
      return at(n, n >= lines.size() ? "cut off" : std::string(name) + " shorter than its size");
    }
    tape.files.push_back(std::move(file));
  }
  if (n >= lines.size()) return at(n, "cut off before its readings");
  if (lines[n] != "readings") return at(n, "no readings line");
  ++n;
  for (; n < lines.size(); ++n) {
    const auto w = Words(lines[n]);
    if (w.empty()) continue;
    if (w[0] == "check") {
      if (!ReadCheck(w, tape)) return at(n, "bad state check");
      continue;
    }
    if (w[0] == "end") {
      if (w.size() < 2) return at(n, "bad end");
      tape.ending = std::string(lines[n].substr(lines[n].find(w[1])));
      // After the end, blank lines alone are allowed.
      for (size_t rest = n + 1; rest < lines.size(); ++rest) {
        if (!Words(lines[rest]).empty()) return at(rest, "readings after the end");
      }
      return "";
    }
    for (std::string_view token : w) {
      if (!ReadToken(token, tape)) return at(n, "bad reading: " + std::string(token.substr(0, 20)));
    }
  }
  // No end: the recording stopped short (a killed program); the readings so far replay.
  return "";
}

// Packs an event into one number: y in bits 0 to 9, x in bits 10 to 19, the kind above. Kind 0 at
// (120, 45) gives 120 * 1024 + 45 = 122925. Both coordinates must lie within 0 to 1023, or they
// would run into their neighbours.
int64_t PointerValue(const PointerEvent& event) {
  return static_cast<int64_t>(event.kind) << 20 | int64_t{event.x} << 10 | event.y;
}

// Takes the fields apart again: 122925 >> 10 is 120, and its low ten bits are 45.
PointerEvent PointerOfValue(int64_t value) {
  return PointerEvent{static_cast<PointerEvent::Kind>((value >> 20) & 3),
                      static_cast<int16_t>((value >> 10) & 1023),
                      static_cast<int16_t>(value & 1023)};
}

// Writes what the 'q' case of ReadToken reads, such as "qd120,45"; the kind's number picks the
// letter.
std::string PointerToken(const PointerEvent& event) {
  const char kinds[] = "dmu";
  return std::string("q") + kinds[static_cast<int>(event.kind)] + std::to_string(event.x) + "," +
         std::to_string(event.y);
}
