/*
 * Turns a font name into a file path and face index, keeping the answers in static caches. A name
 * with a font extension is looked up through FileUtils and remembered by name. Other names, and
 * font files not found, get the one system font, which is looked up from the setting and then
 * fontconfig on first use.
 */
#include "engine/render/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"

namespace engine {

namespace {

bool hasFontExtension(const std::string& name) {
  auto dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of UTF-8 names can be.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

bool readable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return in.good();
}

FontFile matchWithFontconfig(const char* pattern) {
  FontFile found;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return found;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (pat) {
    // Both substitutions must come before FcFontMatch, which expects a pattern completed with the
    // configured rules and defaults.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    if (match) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        // The string belongs to match, so it is copied before the pattern is destroyed.
        found.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.faceIndex = index;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
  }
  FcConfigDestroy(config);
  return found;
}

FontFile findSystemFont() {
  std::string configured = Settings::instance().get("Font");
  if (!configured.empty()) {
    // The search paths are tried first; the setting is taken as a plain path only when they give
    // nothing.
    std::string path = FileUtils::getInstance()->fullPathForFilename(configured);
    if (path.empty() && readable(configured)) path = configured;
    if (!path.empty()) return FontFile{path, 0};
    logError("render", "font setting names no readable file; asking fontconfig");
  }
  FontFile font = matchWithFontconfig("sans:lang=zh-cn");
  if (font.path.empty()) logError("render", "no system font found; labels stay empty");
  return font;
}

// Kept apart from the font itself so that an empty result is remembered too and a failed lookup is
// not repeated for each label.
bool& systemFontKnown() {
  static bool known = false;
  return known;
}

FontFile& systemFontCache() {
  static FontFile font;
  return font;
}

}  // namespace

FontFile systemFont() {
  if (!systemFontKnown()) {
    systemFontCache() = findSystemFont();
    systemFontKnown() = true;
  }
  return systemFontCache();
}

// Only the flag is dropped; the next systemFont() overwrites the font. Paths remembered by
// locateFont() stay.
void resetSystemFontForTests() { systemFontKnown() = false; }

// Font files found, by name, for the search paths they were found with: every label
// measured asks, and a look through the search paths is a file system call each.
struct FoundFonts {
  std::vector<std::string> searchPaths;
  std::unordered_map<std::string, std::string> paths;
};

FontFile locateFont(const std::string& fontName) {
  if (hasFontExtension(fontName)) {
    static FoundFonts found;
    FileUtils* files = FileUtils::getInstance();
    // The same name may lead to another file under other search paths, so a change in them, even
    // of order, empties the cache.
    if (found.searchPaths != files->getSearchPaths()) {
      found.searchPaths = files->getSearchPaths();
      found.paths.clear();
    }
    auto known = found.paths.find(fontName);
    if (known != found.paths.end()) return FontFile{known->second, 0};
    std::string path = files->fullPathForFilename(fontName);
    // Only hits are stored, so a file that appears later is still found.
    if (!path.empty()) {
      found.paths.emplace(fontName, path);
      return FontFile{path, 0};
    }
  }
  return systemFont();
}

}  // namespace engine
