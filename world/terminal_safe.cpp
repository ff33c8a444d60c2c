// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/terminal_safe.h"

namespace {

// Copies text byte by byte, spelling control bytes in hex, so 0x1B becomes \x1B, while other bytes
// pass unchanged.
void AppendEscaped(std::string& out, unsigned char c) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would otherwise be negative and count as below
    // 0x20.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      AppendEscaped(out, c);
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // The C1 controls in UTF-8 (the one-character CSI among them).
      AppendEscaped(out, c);
      // The increment consumes the pair's second byte, so C2 9B gives \xC2\x9B once.
      AppendEscaped(out, static_cast<unsigned char>(text[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
