/*
 * Checks how pieces of text and boxes are broken into lines, using a made-up measure in place of a
 * real font. With 10 units a character the break points can be worked out by hand. Results are
 * read back as one string a line, with [] for a box, and as positions and sizes.
 */
#include "engine/ui/rich_text_layout.h"

#include <gtest/gtest.h>

#include "engine/ui/utf8_text.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Every character is 10 wide and 20 high.
Size fixedMeasure(int, const std::string& text) {
  return {10.0f * static_cast<float>(utf8Length(text)), 20};
}
RichPiece text(int element, const std::string& s) { return {element, true, s, {}}; }
RichPiece box(int element, float w, float h) { return {element, false, "", {w, h}}; }
std::string lineText(const RichLine& line) {
  std::string s;
  for (const auto& p : line.pieces) s += p.piece.isText ? p.piece.text : "[]";
  return s;
}
}  // namespace

TEST(RichTextLayout, TextWrapsBetweenCharactersAtTheWidth) {
  auto lines = wrapRichText({text(0, "abcdefg"), text(1, "hij")}, 35, fixedMeasure);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lineText(lines[0]), "abc");
  EXPECT_EQ(lineText(lines[1]), "def");
  EXPECT_EQ(lineText(lines[2]), "ghi");
  EXPECT_EQ(lines[2].pieces[1].piece.element, 1);
  // The g of the first element fills 10 of this line's 35 units, so hi follows at x 10 and j no
  // longer fits.
  EXPECT_EQ(lines[2].pieces[1].x, 10);
  EXPECT_EQ(lineText(lines[3]), "j");
}

TEST(RichTextLayout, BoxesThatDoNotFitStartANewLineAndSetItsHeight) {
  // 20 + 30 exceeds 45, so box 1 opens line two; 30 + 10 = 40 still fits there.
  auto lines = wrapRichText({text(0, "ab"), box(1, 30, 40), box(2, 10, 5)}, 45, fixedMeasure);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lineText(lines[0]), "ab");
  EXPECT_EQ(lineText(lines[1]), "[][]");
  EXPECT_EQ(lines[1].height, 40);
  EXPECT_EQ(lines[1].width, 40);
  // A box wider than the width still gets a line of its own.
  auto wide = wrapRichText({box(0, 100, 10)}, 45, fixedMeasure);
  ASSERT_EQ(wide.size(), 1u);
}

TEST(RichTextLayout, LineFeedsBreakAndZeroWidthMeansNoWrapping) {
  auto lines = wrapRichText({text(0, "abc\nde")}, 0, fixedMeasure);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lineText(lines[0]), "abc");
  EXPECT_EQ(lineText(lines[1]), "de");
}
