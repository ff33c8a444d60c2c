// SPDX-License-Identifier: GPL-2.0-or-later
// The text screen's glyphs and its rendering, and the PNG files of pictures.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "test_kit.h"
#include "view/png.h"
#include "view/text_render.h"

namespace {

// The glyph as 16 strings of '#' and '.'.
std::vector<std::string> Art(uint8_t ch) {
  std::vector<std::string> rows;
  for (uint8_t bits : TextGlyph(ch)) {
    std::string row;
    // Bit 7 is the leftmost pixel, so a row byte of 0x18 comes out as "...##...".
    for (int x = 0; x < 8; ++x) row += ((bits >> (7 - x)) & 1) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(TextGlyphs, EveryCharacterTheProgramWritesHasAGlyph) {
  std::vector<int> wanted = {175, 179, 186, 187, 188, 191, 192, 196,
                             200, 201, 205, 217, 218, 219, 220, 223};
  // The space, 32, is left out of the list because its glyph must be blank, which is checked on
  // its own below.
  for (int c = 33; c < 127; ++c) wanted.push_back(c);
  for (int c : wanted) {
    int set = 0;
    // Counts rows with at least one lit pixel; a single such row is enough to pass.
    for (uint8_t bits : TextGlyph(static_cast<uint8_t>(c))) set += bits != 0;
    EXPECT_GT(set, 0) << "character " << c;
  }
  for (uint8_t bits : TextGlyph(' ')) EXPECT_EQ(bits, 0);
  // Letters keep a blank column on the right, so that words stay apart.
  for (int c = 'A'; c <= 'z'; ++c) {
    // Six punctuation characters lie between 'Z' and 'a' and are skipped, as the blank column is
    // only required of letters.
    if (!std::isalpha(c)) continue;
    for (uint8_t bits : TextGlyph(static_cast<uint8_t>(c))) EXPECT_EQ(bits & 1, 0) << char(c);
  }
}

TEST(TextGlyphs, BoxAndBlockCharactersFollowTheirRule) {
  struct Case {
    uint8_t ch;
    int row;
    const char* art;
  };
  // Rows count from 0 at the top. Single lines run along row 7 and columns 3-4; double lines along
  // rows 5 and 7 and columns 2-3 and 5-6, so row 6 stays empty between them.
  const Case cases[] = {
      {196, 7, "########"},
      {196, 6, "........"},
      {179, 0, "...##..."},
      {179, 15, "...##..."},
      {205, 5, "########"},
      {205, 6, "........"},
      {205, 7, "########"},
      {186, 9, "..##.##."},
      {218, 7, "...#####"},
      {218, 6, "........"},
      {218, 12, "...##..."},
      {191, 7, "#####..."},
      {192, 7, "...#####"},
      {192, 8, "........"},
      {217, 2, "...##..."},
      // Double corners keep the inner gap open.
      {201, 5, "..######"},
      {201, 6, "..##...."},
      {201, 7, "..##.###"},
      {201, 10, "..##.##."},
      {187, 5, "#######."},
      {187, 7, "####.##."},
      {200, 7, "..######"},
      {200, 5, "..##.###"},
      {188, 7, "#######."},
      {188, 5, "####.##."},
      {219, 0, "########"},
      {219, 15, "########"},
      {220, 6, "........"},
      {220, 7, "########"},
      {223, 6, "########"},
      {223, 7, "........"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Art(c.ch)[static_cast<size_t>(c.row)], c.art)
        << "character " << int(c.ch) << " row " << c.row;
}

TEST(TextGlyphs, RenderingUsesTheAttributeAndDrawsTheCursor) {
  TextScreen text;
  // Cells count from 1, so this one covers pixels 0-7 across and 0-15 down. The low four bits, 14,
  // colour the glyph and the solid block shows nothing else.
  text.At(1, 1) = TextCell{219, 0x1E};  // yellow block on blue
  // A space shows only its background: 0xC without its top bit is 4.
  text.At(2, 1) = TextCell{' ', 0xC5};  // the blink bit does not count
  // The cursor cell starts at pixel (16, 16) and keeps its initial contents, which the expected 7
  // and 0 rely on.
  text.cursorColumn = 3;
  text.cursorRow = 2;
  static TextPixels px;
  RenderTextScreen(text, px, true);
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y * kTextPixelWidth + x)]; };
  EXPECT_EQ(at(0, 0), 14);
  EXPECT_EQ(at(8, 0), 4);
  EXPECT_EQ(at(16, 16 + 13), 0);
  EXPECT_EQ(at(16, 16 + 14), 7);  // the underline cursor in the cell's colour
  EXPECT_EQ(at(23, 16 + 15), 7);
  // The same buffer is drawn again, so the second rendering must overwrite the old cursor pixels.
  text.cursorVisible = false;
  RenderTextScreen(text, px, true);
  EXPECT_EQ(at(16, 16 + 14), 0);
}

TEST(Png, PicturesSurviveARoundTrip) {
  TempFolder folder;
  std::vector<uint8_t> picture(37 * 11);
  // Steps of 7 modulo 16 pass through all 16 values, and each row starts 3 further on (37 * 7 =
  // 259), so shifted or swapped rows would show.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>((i * 7) % 16);
  ASSERT_TRUE(WritePng(folder.File("p.png"), picture.data(), 37, 11));
  std::vector<uint8_t> back;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(folder.File("p.png"), back, w, h));
  EXPECT_EQ(w, 37);
  EXPECT_EQ(h, 11);
  EXPECT_EQ(back, picture);
}

TEST(Png, FailuresAreReported) {
  TempFolder folder;
  uint8_t pixel = 3;
  EXPECT_FALSE(WritePng(folder.File("no/such/folder/p.png"), &pixel, 1, 1));
  // The folder exists here, so the zero width alone must cause the refusal.
  EXPECT_FALSE(WritePng(folder.File("p.png"), &pixel, 0, 1));
  folder.Write("not.png", "this is not a picture");
  std::vector<uint8_t> back;
  int w = 0, h = 0;
  EXPECT_FALSE(ReadPng(folder.File("not.png"), back, w, h));
  EXPECT_FALSE(ReadPng(folder.File("missing.png"), back, w, h));
}

}  // namespace
