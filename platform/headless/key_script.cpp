// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/headless/key_script.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/common/key_names.h"

namespace {

// A repeat may not blow the script up beyond what any run could read.
constexpr int64_t kMaxRepeat = 1000000;
constexpr int64_t kMaxWaitMs = 2147483647;
constexpr size_t kMaxKeys = 20000000;

constexpr RawKey Plain(uint8_t c) { return RawKey{c, 0}; }

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// A plain decimal number: digits only, no sign, at most max.
std::optional<int64_t> Number(std::string_view digits, int64_t max) {
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

// What one token stands for: keys, or a wait.
struct Item {
  std::vector<RawKey> keys;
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
  explicit Parser(std::string_view text) : text_(text) { script_.groups.push_back(KeyGroup{}); }

  KeyScript Run() {
    while (script_.Ok()) {
      SkipBlanksAndComments();
      if (pos_ >= text_.size()) break;
      Token();
    }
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
    if (item.keys.size() * static_cast<size_t>(repeat) > kMaxKeys - keyCount_) {
      Fail(token, "script too long");
      return;
    }
    keyCount_ += item.keys.size() * static_cast<size_t>(repeat);
    for (int64_t i = 0; i < repeat; ++i) Add(item);
  }

  void Add(const Item& item) {
    if (item.isWait) {
      // Waits in a row add up.
      if (script_.groups.back().keys.empty()) {
        script_.groups.back().delayMs += item.waitMs;
      } else {
        script_.groups.push_back(KeyGroup{item.waitMs, {}});
      }
    } else {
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

KeyScript ParseKeyScript(std::string_view text) { return Parser(text).Run(); }
