// Line breaking of rich text: a run of pieces (text, images, custom nodes) is placed
// left to right in lines of a fixed width. A text piece that does not fit is split
// between characters (so Chinese text wraps anywhere); an image or node that does not
// fit starts a new line; a line feed in a text ends the line. Pure maths: the caller
// measures text with a function and gets back, per line, the pieces with their x.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine::ui {

struct RichPiece {
  int element = 0;   // index of the element the piece comes from
  bool isText = false;
  std::string text;  // text pieces only
  Size size;         // images and nodes: their size; text: filled in by the layout
};

struct RichPlacedPiece {
  RichPiece piece;
  float x = 0;
};

struct RichLine {
  std::vector<RichPlacedPiece> pieces;
  float width = 0, height = 0;
};

// Measures the text of element `element`.
using RichMeasure = std::function<Size(int element, const std::string& text)>;

// maxWidth <= 0: one line per line feed, no wrapping.
std::vector<RichLine> wrapRichText(const std::vector<RichPiece>& pieces, float maxWidth,
                                   const RichMeasure& measure);

}  // namespace engine::ui
