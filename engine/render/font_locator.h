// Finds the font file for a label's font name. A name that is a font file
// (".ttf", ".ttc", ".otf") found through FileUtils is used as it stands; any other
// name (a system font such as "Helvetica" or "Arial") maps to the one system font:
// the deployment setting "Font" when it names a readable file, else the sans font
// fontconfig matches for Chinese ("sans:lang=zh-cn"), so CJK text always has glyphs.
#pragma once

#include <string>

namespace engine {

struct FontFile {
  std::string path;  // "" when nothing was found
  int faceIndex = 0; // face inside a collection (.ttc)
};

FontFile locateFont(const std::string& fontName);
// The system font alone (cached after the first lookup).
FontFile systemFont();
// Forgets the cached system font (tests that change the "Font" setting).
void resetSystemFontForTests();

}  // namespace engine
