// Turns a text and its style into an RGBA8 image with SDL2_ttf: lines split at line
// feeds and, inside a text area of a given width, wrapped (after a space when the line
// has one, else between characters); each line aligned left, centre or right; an
// optional outline drawn under the glyphs. Fonts are opened once per file, face and
// outline width and kept (sizes are switched on the open font); each font file is read
// through one shared memory mapping.
// Images are at most 4096 pixels on a side.
// The only file that includes SDL_ttf.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
  std::string fontName;          // font file or system font name
  float fontSize = 20;
  Color4B color;                 // glyph colour
  Size dimensions;               // text area; 0 means: as large as the text
  TextHAlignment hAlign = TextHAlignment::LEFT;
  TextVAlignment vAlign = TextVAlignment::TOP;
  Color4B outlineColor{0, 0, 0, 255};
  int outlineWidth = 0;          // 0: no outline

  bool operator==(const TextStyle& o) const;
  bool operator!=(const TextStyle& o) const { return !(*this == o); }
};

struct TextImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Size of the image rasterizeText would make (the dimensions when the text is empty);
// sizes are remembered by font, size, outline, text area and text.
Size measureText(const std::string& utf8, const TextStyle& style);
// False when no font can be opened; an empty text gives an empty image and true.
bool rasterizeText(const std::string& utf8, const TextStyle& style, TextImage& out);
// How many times rasterizeText has drawn a non-empty text (tests of the label cache).
int rasterizeCount();
// How many times measureText has laid a text out (not answered from what it remembers).
int measureCount();

}  // namespace engine
