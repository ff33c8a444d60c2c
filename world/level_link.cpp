// SPDX-License-Identifier: GPL-2.0-or-later
// The level link's coder: each byte of the block is predicted from the byte
// before it and the byte above it in the previous line (a map row reads much
// like the row above), escaping to the byte above alone, then to all 256
// bytes; a carry-less range coder turns the predictions into bytes.
#include "world/level_link.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "world/translate.h"

namespace {

constexpr std::string_view kPrefix = "L1";
constexpr std::string_view kBase64Url =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The longest link text looked at: far above any block's coded size.
constexpr size_t kMaxLinkChars = 64 * 1024;

constexpr uint32_t kTop = 1u << 24;
constexpr uint32_t kBottom = 1u << 16;
// Counts are halved before a context's total could reach the coder's limit.
constexpr uint32_t kMaxTotal = kBottom - 512;

class RangeEncoder {
 public:
  void Encode(uint32_t cumulative, uint32_t frequency, uint32_t total) {
    range_ /= total;
    low_ += cumulative * range_;
    range_ *= frequency;
    while ((low_ ^ (low_ + range_)) < kTop ||
           (range_ < kBottom && ((range_ = (0u - low_) & (kBottom - 1)), true))) {
      out_.push_back(static_cast<char>(low_ >> 24));
      low_ <<= 8;
      range_ <<= 8;
    }
  }
  std::string Finish() {
    for (int i = 0; i < 4; ++i) {
      out_.push_back(static_cast<char>(low_ >> 24));
      low_ <<= 8;
    }
    return std::move(out_);
  }

 private:
  uint32_t low_ = 0;
  uint32_t range_ = 0xFFFFFFFFu;
  std::string out_;
};

class RangeDecoder {
 public:
  explicit RangeDecoder(std::string_view in) : in_(in) {
    for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | Next();
  }
  // The count the next symbol's interval holds; a value at or past the total
  // means the bytes were not written by the encoder.
  uint32_t Peek(uint32_t total) {
    range_ /= total;
    return (code_ - low_) / range_;
  }
  void Take(uint32_t cumulative, uint32_t frequency) {
    low_ += cumulative * range_;
    range_ *= frequency;
    while ((low_ ^ (low_ + range_)) < kTop ||
           (range_ < kBottom && ((range_ = (0u - low_) & (kBottom - 1)), true))) {
      code_ = (code_ << 8) | Next();
      low_ <<= 8;
      range_ <<= 8;
    }
  }
  // True when the decoder read exactly the bytes the encoder wrote.
  bool ReadAll() const { return !overrun_ && position_ == in_.size(); }

 private:
  uint32_t Next() {
    if (position_ >= in_.size()) {
      overrun_ = true;
      return 0;
    }
    return static_cast<uint8_t>(in_[position_++]);
  }
  std::string_view in_;
  size_t position_ = 0;
  bool overrun_ = false;
  uint32_t low_ = 0;
  uint32_t range_ = 0xFFFFFFFFu;
  uint32_t code_ = 0;
};

// The bytes seen in one context with their counts; an escape, counted as the
// number of different bytes seen, says "a byte not seen here".
struct Context {
  std::vector<std::pair<uint8_t, uint16_t>> seen;
  uint32_t total = 0;

  uint32_t EscapeCount() const { return static_cast<uint32_t>(seen.size()); }
  void Count(uint8_t byte) {
    for (auto& [symbol, count] : seen) {
      if (symbol == byte) {
        ++count;
        ++total;
        Rescale();
        return;
      }
    }
    seen.emplace_back(byte, 1);
    ++total;
    Rescale();
  }
  void Rescale() {
    if (total + EscapeCount() < kMaxTotal) return;
    total = 0;
    for (auto& entry : seen) {
      entry.second = static_cast<uint16_t>((entry.second + 1) / 2);
      total += entry.second;
    }
  }
};

// Every byte's last resort: all 256 bytes, each counted once to start.
struct AllBytes {
  std::array<uint16_t, 256> counts;
  uint32_t total = 256;
  AllBytes() { counts.fill(1); }
  void Count(uint8_t byte) {
    ++counts[byte];
    if (++total < kMaxTotal) return;
    total = 0;
    for (auto& count : counts) {
      count = static_cast<uint16_t>((count + 1) / 2);
      total += count;
    }
  }
};

// Where a byte stands: the byte before it and the byte above it.
class Neighbours {
 public:
  explicit Neighbours(const std::string& text) : text_(text) {}
  uint8_t Before() const { return position_ > 0 ? Byte(position_ - 1) : 0; }
  uint8_t Above() const {
    if (previousLineStart_ < 0) return 0;
    const size_t column = position_ - static_cast<size_t>(lineStart_);
    const size_t above = static_cast<size_t>(previousLineStart_) + column;
    return above < static_cast<size_t>(lineStart_) ? Byte(above) : 0;
  }
  void Advance() {
    if (Byte(position_) == '\n') {
      previousLineStart_ = lineStart_;
      lineStart_ = static_cast<long>(position_ + 1);
    }
    ++position_;
  }

 private:
  uint8_t Byte(size_t at) const { return static_cast<uint8_t>(text_[at]); }
  const std::string& text_;
  size_t position_ = 0;
  long lineStart_ = 0;
  long previousLineStart_ = -1;
};

class Model {
 public:
  Context& Near(const Neighbours& at) { return near_[at.Before() << 8 | at.Above()]; }
  Context& Above(const Neighbours& at) { return above_[at.Above()]; }
  AllBytes& All() { return all_; }

 private:
  std::unordered_map<uint32_t, Context> near_;
  std::array<Context, 256> above_;
  AllBytes all_;
};

// Codes the byte in the context: true when it was there, else the escape.
bool EncodeIn(RangeEncoder& coder, const Context& context, uint8_t byte) {
  if (context.seen.empty()) return false;
  const uint32_t total = context.total + context.EscapeCount();
  uint32_t cumulative = 0;
  for (const auto& [symbol, count] : context.seen) {
    if (symbol == byte) {
      coder.Encode(cumulative, count, total);
      return true;
    }
    cumulative += count;
  }
  coder.Encode(cumulative, context.EscapeCount(), total);
  return false;
}

enum class Found { Byte, Escape, Broken };

Found DecodeIn(RangeDecoder& coder, const Context& context, uint8_t& byte) {
  if (context.seen.empty()) return Found::Escape;
  const uint32_t total = context.total + context.EscapeCount();
  const uint32_t target = coder.Peek(total);
  if (target >= total) return Found::Broken;
  uint32_t cumulative = 0;
  for (const auto& [symbol, count] : context.seen) {
    if (target < cumulative + count) {
      coder.Take(cumulative, count);
      byte = symbol;
      return Found::Byte;
    }
    cumulative += count;
  }
  coder.Take(cumulative, context.EscapeCount());
  return Found::Escape;
}

void AppendLength(std::string& out, size_t length) {
  do {
    uint8_t part = length & 0x7F;
    length >>= 7;
    if (length) part |= 0x80;
    out.push_back(static_cast<char>(part));
  } while (length);
}

std::string ToBase64Url(std::string_view bytes) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : bytes) {
    bits = (bits << 8) | static_cast<uint8_t>(c);
    count += 8;
    while (count >= 6) {
      count -= 6;
      out.push_back(kBase64Url[(bits >> count) & 0x3F]);
    }
  }
  if (count > 0) out.push_back(kBase64Url[(bits << (6 - count)) & 0x3F]);
  return out;
}

bool FromBase64Url(std::string_view text, std::string& bytes) {
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const size_t value = kBase64Url.find(c);
    if (value == std::string_view::npos) return false;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return true;
}

// FNV-1a of the block, carried beside it, so a mistyped link is caught
// rather than read as some other level.
uint32_t Checksum(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (char c : bytes) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash;
}

void AppendChecksum(std::string& out, uint32_t sum) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(sum >> shift));
}

LinkError Broken() { return {Tr("Odkaz je poskozeny: neni v nem cela uroven.")}; }

}  // namespace

std::string EncodeLevelLink(std::string_view block) {
  const std::string text(block);
  std::string payload;
  AppendLength(payload, text.size());
  AppendChecksum(payload, Checksum(text));
  RangeEncoder coder;
  auto model = std::make_unique<Model>();
  Neighbours at(text);
  for (char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    Context& near = model->Near(at);
    Context& above = model->Above(at);
    if (!EncodeIn(coder, near, byte) && !EncodeIn(coder, above, byte)) {
      AllBytes& all = model->All();
      uint32_t cumulative = 0;
      for (int i = 0; i < byte; ++i) cumulative += all.counts[i];
      coder.Encode(cumulative, all.counts[byte], all.total);
    }
    near.Count(byte);
    above.Count(byte);
    model->All().Count(byte);
    at.Advance();
  }
  payload += coder.Finish();
  return std::string(kPrefix) + ToBase64Url(payload);
}

std::variant<std::string, LinkError> DecodeLevelLink(std::string_view text) {
  if (text.size() > kMaxLinkChars) return LinkError{Tr("Odkaz je prilis dlouhy.")};
  if (text.substr(0, kPrefix.size()) != kPrefix) {
    return LinkError{Tr("Odkaz neni uroven teto hry.")};
  }
  std::string payload;
  if (!FromBase64Url(text.substr(kPrefix.size()), payload)) return Broken();
  size_t length = 0;
  size_t at = 0;
  for (int shift = 0;; shift += 7) {
    if (at >= payload.size() || shift > 21) return Broken();
    const auto part = static_cast<uint8_t>(payload[at++]);
    length |= static_cast<size_t>(part & 0x7F) << shift;
    if (!(part & 0x80)) break;
  }
  if (length > kMaxLinkBlockBytes) return LinkError{Tr("Uroven v odkazu je prilis velka.")};
  if (payload.size() < at + 4) return Broken();
  uint32_t sum = 0;
  for (int i = 0; i < 4; ++i) sum = (sum << 8) | static_cast<uint8_t>(payload[at++]);
  RangeDecoder coder(std::string_view(payload).substr(at));
  auto model = std::make_unique<Model>();
  std::string block;
  block.reserve(length);
  Neighbours neighbours(block);
  for (size_t i = 0; i < length; ++i) {
    Context& near = model->Near(neighbours);
    Context& above = model->Above(neighbours);
    uint8_t byte = 0;
    Found found = DecodeIn(coder, near, byte);
    if (found == Found::Escape) found = DecodeIn(coder, above, byte);
    if (found == Found::Escape) {
      AllBytes& all = model->All();
      const uint32_t target = coder.Peek(all.total);
      if (target >= all.total) return Broken();
      uint32_t cumulative = 0;
      int symbol = 0;
      while (cumulative + all.counts[symbol] <= target) cumulative += all.counts[symbol++];
      coder.Take(cumulative, all.counts[symbol]);
      byte = static_cast<uint8_t>(symbol);
    } else if (found == Found::Broken) {
      return Broken();
    }
    block.push_back(static_cast<char>(byte));
    near.Count(byte);
    above.Count(byte);
    model->All().Count(byte);
    neighbours.Advance();
  }
  if (!coder.ReadAll() || Checksum(block) != sum) return Broken();
  return block;
}
