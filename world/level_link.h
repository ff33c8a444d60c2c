// SPDX-License-Identifier: GPL-2.0-or-later
// A level block carried in a link: the 57 lines of one level, compressed and
// written in the URL-safe letters of base64, so a level can be shared with no
// server in the part of a link after '#'. The text is untrusted on the way in:
// decoding checks every step and gives a reason instead of a block.
#pragma once

#include <string>
#include <string_view>
#include <variant>

// The link text of a level block: "L1" then the compressed block in base64url.
std::string EncodeLevelLink(std::string_view block);

struct LinkError {
  std::string reason;  // one line, for the player
};

// The block a link text holds, or why it holds none.
std::variant<std::string, LinkError> DecodeLevelLink(std::string_view text);

// A decoded block is at most this long: 57 lines of the longest a line of the
// level file may usefully be.
inline constexpr size_t kMaxLinkBlockBytes = 57 * 300;
