// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/headless/key_script.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/common/key_names.h"

namespace {

// A repeat may not blow the script up beyond what any run could read.
constexpr int64_t kMaxRepeat = 1000000;
// The limit holds for one token; waits in a row may add up beyond it, as delayMs has 64 bits.
constexpr int64_t kMaxWaitMs = 2147483647;
// Counts the keys and pointer events of the whole script together, repeats included.
constexpr size_t kMaxKeys = 20000000;

constexpr RawKey Plain(uint8_t c) { return RawKey{c, 0}; }

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// A plain decimal number: digits only, no sign, at most max.
std::optional<int64_t> Number(std::string_view digits, int64_t max) {
  // Eighteen digits fit an int64_t, so the sum below cannot overflow before it is compared with
  // max. Leading zeros count as digits too.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

// "X,Y" or "X1,Y1,X2,Y2": picture pixels, each within the 640 x 480 picture.
std::optional<std::vector<int>> PointerPoints(std::string_view text) {
  std::vector<int> values;
  for (;;) {
    const size_t comma = text.find(',');
    // Values at even positions are x, at odd ones y. Without a comma substr takes all that is
    // left, and after a trailing comma the empty rest is refused by Number.
    auto value = Number(text.substr(0, comma), values.size() % 2 == 0 ? 639 : 479);
    if (!value) return std::nullopt;
    values.push_back(static_cast<int>(*value));
    if (comma == std::string_view::npos) return values;
    text = text.substr(comma + 1);
  }
}

// A press, the moves of a drag along the straight line a pixel at a time,
// then the release.
std::vector<PointerEvent> PointerStroke(const std::vector<int>& p) {
  using Kind = PointerEvent::Kind;
  const auto at = [](Kind kind, int x, int y) {
    return PointerEvent{kind, static_cast<int16_t>(x), static_cast<int16_t>(y)};
  };
  std::vector<PointerEvent> stroke{at(Kind::Down, p[0], p[1])};
  if (p.size() == 4) {
    // The longer axis sets the number of steps, so the line has no gaps: from 10,10 to 14,12 there
    // are 4, at 11,10, 12,11, 13,11 and 14,12. A drag that ends where it began has 0 steps, so the
    // division is never reached.
    const int steps = std::max(std::abs(p[2] - p[0]), std::abs(p[3] - p[1]));
    for (int i = 1; i <= steps; ++i) {
      stroke.push_back(
          at(Kind::Move, p[0] + (p[2] - p[0]) * i / steps, p[1] + (p[3] - p[1]) * i / steps));
    }
  }
  // The last two numbers are the point of a click or the end of a drag.
  stroke.push_back(at(Kind::Up, p[p.size() - 2], p[p.size() - 1]));
  return stroke;
}

// What one token stands for: keys, pointer events, or a wait.
struct Item {
  std::vector<RawKey> keys;
  std::vector<PointerEvent> pointer;
  // Kept apart from waitMs because wait:0 is a valid wait, while an item with no keys, no pointer
  // events and no wait, as an empty quote gives, adds nothing.
  bool isWait = false;
  int64_t waitMs = 0;
};

std::optional<Item> Meaning(std::string_view word) {
  Item item;
  if (auto named = FindNamedKey(word)) {
    item.keys.push_back(*named);
    return item;
  }
  if (word.starts_with("chr:")) {
    // Code 0 cannot be typed by itself: it is how an extended key begins.
    auto code = Number(word.substr(4), 255);
    if (!code || *code == 0) return std::nullopt;
    item.keys.push_back(Plain(static_cast<uint8_t>(*code)));
    return item;
  }
  if (word.starts_with("click:") || word.starts_with("drag:")) {
    auto points = PointerPoints(word.substr(word.find(':') + 1));
    const size_t wanted = word.starts_with("click:") ? 2 : 4;
    // An odd count such as 1,2,3 gets through PointerPoints and is refused here, so PointerStroke
    // can rely on exactly 2 or 4 numbers.
    if (!points || points->size() != wanted) return std::nullopt;
    item.pointer = PointerStroke(*points);
    return item;
  }
  if (word.starts_with("wait:")) {
    auto ms = Number(word.substr(5), kMaxWaitMs);
    if (!ms) return std::nullopt;
    item.isWait = true;
    item.waitMs = *ms;
    return item;
  }
  return std::nullopt;
}

class Parser {
 public:
  // The list starts with an empty group, so Add can use groups.back() without a check.
  explicit Parser(std::string_view text) : text_(text) { script_.groups.push_back(KeyGroup{}); }

  KeyScript Run() {
    while (script_.Ok()) {
      SkipBlanksAndComments();
      if (pos_ >= text_.size()) break;
      Token();
    }
    // The first error ends the loop, and the groups built up to then are dropped, so a caller gets
    // the whole script or none of it.
    if (!script_.Ok()) script_.groups.clear();
    return std::move(script_);
  }

 private:
  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (IsBlank(c)) {
        // A comment stops in front of its line end, so that newline is counted here as well.
        if (c == '\n') ++line_;
        ++pos_;
      } else {
        return;
      }
    }
  }

  void Fail(std::string_view token, std::string_view why) {
    script_.error =
        "line " + std::to_string(line_) + ": " + std::string(why) + ": " + std::string(token);
  }

  // Reads a quoted text if there is one, then the word joined to it. After a quote that word can
  // only be empty or a repeat such as *3; without a quote it is the whole token, looked up by
  // Meaning.
  void Token() {
    const size_t start = pos_;
    Item item;
    if (text_[pos_] == '"') {
      const size_t close = text_.find('"', pos_ + 1);
      if (close == std::string_view::npos) {
        // The token is the rest of its line, without a line end's carriage return.
        std::string_view rest = text_.substr(start, text_.find('\n', start) - start);
        if (rest.ends_with('\r')) rest.remove_suffix(1);
        Fail(rest, "unclosed quote");
        return;
      }
      for (size_t i = pos_ + 1; i < close; ++i) {
        // Quotes may span lines, so an error found after one names the line where the quote
        // closes.
        if (text_[i] == '\n') ++line_;
        item.keys.push_back(Plain(static_cast<uint8_t>(text_[i])));
      }
      pos_ = close + 1;
    }
    // The rest of the token runs to a blank or a comment.
    const size_t wordStart = pos_;
    while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != '#') ++pos_;
    const std::string_view token = text_.substr(start, pos_ - start);
    std::string_view word = text_.substr(wordStart, pos_ - wordStart);

    int64_t repeat = 1;
    if (const size_t star = word.find('*'); star != std::string_view::npos) {
      auto n = Number(word.substr(star + 1), kMaxRepeat);
      if (!n) {
        Fail(token, "bad repeat count");
        return;
      }
      // A count of 0 is accepted: the token must still have a meaning, but it adds nothing.
      repeat = *n;
      word = word.substr(0, star);
    }
    if (start == wordStart) {
      auto meaning = Meaning(word);
      if (!meaning) {
        Fail(token, "unknown key token");
        return;
      }
      item = std::move(*meaning);
    } else if (!word.empty()) {
      Fail(token, "unknown key token");
      return;
    }
    const size_t events = item.keys.size() + item.pointer.size();
    // keyCount_ never exceeds kMaxKeys, so the subtraction cannot wrap. Testing before the loop
    // means an oversized repeat takes no memory: 5 keys times 1000000 take 5000000 of the
    // 20000000. A wait counts as 0.
    if (events * static_cast<size_t>(repeat) > kMaxKeys - keyCount_) {
      Fail(token, "script too long");
      return;
    }
    keyCount_ += events * static_cast<size_t>(repeat);
    for (int64_t i = 0; i < repeat; ++i) Add(item);
  }

  void Add(const Item& item) {
    if (item.isWait) {
      // Waits in a row add up.
      if (script_.groups.back().keys.empty() && script_.groups.back().pointer.empty()) {
        script_.groups.back().delayMs += item.waitMs;
      } else {
        // Keys already stand in the last group, so the wait opens a new one that later keys join:
        // "a" wait:50 "b" gives a after 0 and b after 50.
        script_.groups.push_back(KeyGroup{item.waitMs, {}});
      }
    } else if (!item.pointer.empty()) {
      // Pointer events stand in a group of their own, keys after them in the next.
      if (script_.groups.back().keys.empty() && script_.groups.back().pointer.empty()) {
        // The group keeps the delay that waits before it have added, so wait:50 click:1,2 becomes
        // a single group.
        script_.groups.back().pointer = item.pointer;
      } else {
        script_.groups.push_back(KeyGroup{0, {}, item.pointer});
      }
      // A fresh group lets the next wait or key start apart from the pointer events.
      script_.groups.push_back(KeyGroup{});
    } else {
      if (!script_.groups.back().pointer.empty()) script_.groups.push_back(KeyGroup{});
      auto& keys = script_.groups.back().keys;
      keys.insert(keys.end(), item.keys.begin(), item.keys.end());
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  size_t keyCount_ = 0;
  KeyScript script_;
};

}  // namespace

// The result holds copies and nothing that points into text, which may go away after the call.
KeyScript ParseKeyScript(std::string_view text) { return Parser(text).Run(); }
