/*
 * Lays out UTF-8 text with SDL_ttf and either reports the image size it needs or paints it into an
 * RGBA buffer. Measuring and drawing both go through layoutText, so a measured size matches the
 * image drawn later. Layout finds and opens the font, splits paragraphs, wraps them and sums up
 * widths and heights; drawing then renders each line to a surface and blends it into the image.
 * Open fonts, measured sizes and two counters outlive the calls. Because outlined and plain text
 * share one font object, the drawing code asks for the font again before each pass.
 */
#include "engine/render/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/platform/mapped_file.h"
#include "engine/render/font_locator.h"

namespace engine {

namespace {

constexpr int kMaxSide = 4096;
int g_rasterized = 0;
int g_measured = 0;

using FontKey = std::pair<std::string, int>;  // path, face

// Fonts opened so far, closed (and SDL_ttf shut down) when the process ends. A font file
// is mapped into memory once and opened once per face; a text in another size or outline
// width switches the open font's size or outline (a CJK font is tens of megabytes, and
// opening it again parsed it again: a tenth of a cold start's first frame).
class FontCache {
 public:
  // Fonts must close before the mappings go, since SDL_ttf reads glyph data straight from the
  // mapped bytes, and TTF_Quit has to come after the last TTF_CloseFont.
  ~FontCache() {
    for (auto& entry : fonts_) {
      if (entry.second.font) TTF_CloseFont(entry.second.font);
    }
    fonts_.clear();
    files_.clear();
    if (started_) TTF_Quit();
  }

  TTF_Font* open(const FontFile& file, int size, int outline) {
    if (file.path.empty()) return nullptr;
    FontKey key{file.path, file.faceIndex};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return styled(it->second, size, outline);
    if (!started_) {
      if (TTF_Init() != 0) {
        logError("render", "cannot start SDL_ttf: %s", TTF_GetError());
        return nullptr;
      }
      started_ = true;
    }
    TTF_Font* font = nullptr;
    if (const MappedFile* bytes = mapped(file.path)) {
      // SDL_RWFromConstMem does not copy, so the mapping held in files_ must outlive the font. The
      // 1 in the next call hands the stream to SDL_ttf, which closes it.
      SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      if (rw) font = TTF_OpenFontIndexRW(rw, 1, size, file.faceIndex);
    }
    if (!font) logError("render", "cannot open font %s: %s", file.path.c_str(), TTF_GetError());
    // A failed open is stored too, with a null font: later requests for that face return null at
    // once, without another attempt or log line.
    OpenFont& opened = fonts_[key] = OpenFont{font, size, 0};
    return styled(opened, size, outline);
  }

 private:
  struct OpenFont {
    TTF_Font* font = nullptr;
    int size = 0;
    int outline = 0;
  };

  static TTF_Font* styled(OpenFont& open, int size, int outline) {
    if (!open.font) return nullptr;
    // Setting size or outline makes SDL_ttf drop its cached glyphs, so unchanged values are
    // skipped. The new size is recorded only after success, so a failed change is tried again next
    // time.
    if (open.size != size) {
      if (TTF_SetFontSize(open.font, size) != 0) {
        logError("render", "cannot set the font size %d: %s", size, TTF_GetError());
        return nullptr;
      }
      open.size = size;
    }
    if (open.outline != outline) {
      TTF_SetFontOutline(open.font, outline);
      open.outline = outline;
    }
    return open.font;
  }

  const MappedFile* mapped(const std::string& path) {
    auto it = files_.find(path);
    if (it == files_.end()) it = files_.emplace(path, MappedFile::open(path)).first;
    const MappedFile* file = it->second.get();
    // SDL_RWFromConstMem takes its length as an int, so larger files are refused here. A null
    // mapping is remembered in files_ like a good one.
    return file && file->size() <= static_cast<size_t>(INT32_MAX) ? file : nullptr;
  }

  std::map<std::string, std::shared_ptr<const MappedFile>> files_;
  std::map<FontKey, OpenFont> fonts_;
  bool started_ = false;
};

// The font of the file in this size and outline width; the same font object for every
// size and outline, so each call sets them again: use the result before the next call.
TTF_Font* openFont(const FontFile& file, int size, int outline) {
  static FontCache cache;
  return cache.open(file, size, outline);
}

// Reads the length from the lead byte: 0xE4 >> 4 is 14, so 3 bytes. A stray continuation byte
// counts as 1, which keeps callers moving forward, and the result is cut at the end of the string
// so a truncated character cannot run past it.
size_t utf8Length(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  return std::min(n, s.size() - i);
}

int textWidth(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Byte length of the first `chars` UTF-8 characters of s.
size_t bytesOfChars(const std::string& s, int chars) {
  size_t i = 0;
  for (int n = 0; n < chars && i < s.size(); ++n) i += utf8Length(s, i);
  return i;
}

// Splits one paragraph into lines no wider than maxWidth (at least one character each).
void wrapParagraph(TTF_Font* font, const std::string& text, int maxWidth, std::vector<std::string>& lines) {
  std::string rest = text;
  while (!rest.empty()) {
    int extent = 0, count = 0;
    // A width of 0 or less means no wrapping. When measuring fails, the remainder is kept as one
    // line, so no text is lost.
    if (maxWidth <= 0 || TTF_MeasureUTF8(font, rest.c_str(), maxWidth, &extent, &count) != 0) {
      lines.push_back(rest);
      return;
    }
    // TTF_MeasureUTF8 counts characters while the string is cut in bytes. Taking at least the
    // first character guarantees progress even when not one fits.
    size_t end = std::max(bytesOfChars(rest, count), utf8Length(rest, 0));
    if (end >= rest.size()) {
      lines.push_back(rest);
      return;
    }
    // Prefer breaking after the last space that fits.
    size_t space = rest.rfind(' ', end);
    // With "hello world" and 7 characters fitting, the search back from byte 7 finds the space at
    // 5, so cut is 6: the line becomes "hello" after trimming and "world" remains. The search
    // includes the byte at end itself, so a word that fits exactly before a space stays whole.
    size_t cut = (space != std::string::npos && space > 0) ? space + 1 : end;
    std::string line = rest.substr(0, cut);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    rest = rest.substr(cut);
  }
}

// Blank paragraphs keep their place as empty lines: "a\n\nb" gives three lines, and a trailing
// line feed adds an empty one. The carriage return of a CRLF ending is dropped.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string paragraph = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    if (paragraph.empty()) lines.emplace_back();
    else wrapParagraph(font, paragraph, maxWidth, lines);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Blends an SDL surface of one rendered line over the image at (x, y).
void blendOver(SDL_Surface* line, TextImage& image, int x, int y) {
  // RGBA32 puts the bytes in R, G, B, A order on either endianness, matching the image buffer.
  // Rows are stepped by pitch, which may be larger than four bytes per pixel times the width.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    int ty = y + row;
    if (ty < 0 || ty >= image.height) continue;
    const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
    for (int col = 0; col < rgba->w; ++col) {
      int tx = x + col;
      if (tx < 0 || tx >= image.width) continue;
      const uint8_t* s = src + col * 4;
      uint8_t* d = &image.rgba[(static_cast<size_t>(ty) * image.width + tx) * 4];
      float sa = s[3] / 255.0f, da = d[3] / 255.0f;
      // Source-over with straight, not premultiplied, alpha: the colour sum is divided by the
      // resulting alpha. White at alpha 128 over opaque black gives 128 per channel and alpha 255;
      // over a transparent pixel the source colour is kept as it is. Zero result alpha is skipped
      // to avoid dividing by zero.
      float oa = sa + da * (1 - sa);
      if (oa <= 0) continue;
      for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::lround((s[k] * sa + d[k] * da * (1 - sa)) / oa));
      d[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

void drawLine(TTF_Font* font, const std::string& text, const Color4B& c, TextImage& image, int x, int y) {
  if (text.empty()) return;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
  if (!s) return;
  blendOver(s, image, x, y);
  SDL_FreeSurface(s);
}

// The result is negative when the line is wider than the area: 100 and 140 give -20 for CENTER,
// and blendOver then clips both ends.
int alignedX(TextHAlignment align, int areaWidth, int lineWidth) {
  switch (align) {
    case TextHAlignment::CENTER: return (areaWidth - lineWidth) / 2;
    case TextHAlignment::RIGHT: return areaWidth - lineWidth;
    default: return 0;
  }
}

int alignedY(TextVAlignment align, int areaHeight, int textHeight) {
  switch (align) {
    case TextVAlignment::CENTER: return (areaHeight - textHeight) / 2;
    case TextVAlignment::BOTTOM: return areaHeight - textHeight;
    default: return 0;
  }
}

}  // namespace

// Compares exact values, so font sizes 20.2 and 20.4 differ here although both are laid out at
// size 20.
bool TextStyle::operator==(const TextStyle& o) const {
  return fontName == o.fontName && fontSize == o.fontSize && color == o.color && dimensions == o.dimensions &&
         hAlign == o.hAlign && vAlign == o.vAlign && outlineColor == o.outlineColor &&
         outlineWidth == o.outlineWidth;
}

int rasterizeCount() { return g_rasterized; }
int measureCount() { return g_measured; }

namespace {

// Lines, their widths and the image size of a text in a style.
struct TextLayout {
  TTF_Font* font = nullptr;  // without outline: ask openFont again after drawing an outline
  FontFile file;
  int size = 0;
  int outline = 0;
  std::vector<std::string> lines;
  std::vector<int> widths;
  int lineSkip = 0;
  // The text block including its outline, before any limit; vertical alignment uses this height,
  // while width and height below are the clamped image size.
  int textW = 0, textH = 0;
  int width = 0, height = 0;
};

bool layoutText(const std::string& utf8, const TextStyle& style, TextLayout& out) {
  FontFile file = locateFont(style.fontName);
  int size = std::max(1, static_cast<int>(std::lround(style.fontSize)));
  out.outline = std::clamp(style.outlineWidth, 0, 64);
  out.file = file;
  out.size = size;
  // Measured without outline; the outline's margin is added by hand, once on each side.
  out.font = openFont(file, size, 0);
  if (!out.font) return false;
  if (utf8.empty()) return true;
  int areaW = static_cast<int>(style.dimensions.width);
  // The outline takes its share of the area first: width 200 with outline 3 wraps at 194.
  out.lines = layoutLines(out.font, utf8, areaW > 0 ? areaW - 2 * out.outline : 0);
  out.lineSkip = TTF_FontLineSkip(out.font);
  int widest = 0;
  for (const auto& line : out.lines) {
    out.widths.push_back(textWidth(out.font, line));
    widest = std::max(widest, out.widths.back());
  }
  out.textW = widest + 2 * out.outline;
  // Three lines with a skip of 24 and an outline of 2 make 3 * 24 + 4 = 76.
  out.textH = static_cast<int>(out.lines.size()) * out.lineSkip + 2 * out.outline;
  out.width = std::clamp(areaW > 0 ? areaW : out.textW, 1, kMaxSide);
  int areaH = static_cast<int>(style.dimensions.height);
  out.height = std::clamp(areaH > 0 ? areaH : out.textH, 1, kMaxSide);
  return true;
}

}  // namespace

namespace {

// Sizes measured so far, by font file, face, size, outline, text area and text: a
// screen measures the same texts again and again (list rows, rebuilt screens). Dropped
// whole when it grows past its bound.
class MeasureCache {
 public:
  static constexpr size_t kMaxEntries = 1024;

  // Rounds, clamps and truncates the style values as layoutText does, so styles with the same
  // layout share an entry; a change there must be mirrored here. Colours and alignment are left
  // out because they do not affect the size. The text comes last, after a zero byte, so it cannot
  // blur into the fields before it.
  static std::string keyOf(const std::string& utf8, const TextStyle& style, const FontFile& file) {
    std::string key = file.path;
    key += '\0';
    key += std::to_string(file.faceIndex) + ',' + std::to_string(std::lround(style.fontSize)) + ',' +
           std::to_string(std::clamp(style.outlineWidth, 0, 64)) + ',' +
           std::to_string(static_cast<int>(style.dimensions.width)) + ',' +
           std::to_string(static_cast<int>(style.dimensions.height));
    key += '\0';
    key += utf8;
    return key;
  }
  // The pointer is good only until add clears the map, so copy the size before adding.
  const Size* find(const std::string& key) const {
    auto it = sizes_.find(key);
    return it == sizes_.end() ? nullptr : &it->second;
  }
  void add(std::string key, const Size& size) {
    if (sizes_.size() >= kMaxEntries) sizes_.clear();
    sizes_.emplace(std::move(key), size);
  }

 private:
  std::unordered_map<std::string, Size> sizes_;
};

MeasureCache& measureCache() {
  static MeasureCache cache;
  return cache;
}

}  // namespace

Size measureText(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return style.dimensions;
  std::string key = MeasureCache::keyOf(utf8, style, locateFont(style.fontName));
  if (const Size* known = measureCache().find(key)) return *known;
  TextLayout layout;
  ++g_measured;
  // A failed layout is counted but not cached, and the caller gets the style's dimensions back.
  if (!layoutText(utf8, style, layout)) return style.dimensions;
  Size size(static_cast<float>(layout.width), static_cast<float>(layout.height));
  measureCache().add(std::move(key), size);
  return size;
}

bool rasterizeText(const std::string& utf8, const TextStyle& style, TextImage& out) {
  out = TextImage();
  TextLayout layout;
  if (!layoutText(utf8, style, layout)) return false;
  if (utf8.empty()) return true;
  out.width = layout.width;
  out.height = layout.height;
  // Starts fully transparent, so the first pass over a pixel keeps its own colour.
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  int y = alignedY(style.vAlign, out.height, layout.textH);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    // widths holds plain glyph widths, so the outline margin is added before aligning.
    int x = alignedX(style.hAlign, out.width, layout.widths[i] + 2 * layout.outline);
    if (layout.outline > 0) {
      // The outline goes first so the glyphs cover its inner part. If this font cannot be had, the
      // plain text is still drawn.
      if (TTF_Font* outlined = openFont(layout.file, layout.size, layout.outline)) {
        drawLine(outlined, layout.lines[i], style.outlineColor, out, x, y);
      }
    }
    if (TTF_Font* plain = openFont(layout.file, layout.size, 0)) {
      // An outlined surface extends past the glyphs by the outline width, so the plain text moves
      // in by that amount to sit centred within it.
      drawLine(plain, layout.lines[i], style.color, out, x + layout.outline, y + layout.outline);
    }
    // Empty lines draw nothing but still move down by one line.
    y += layout.lineSkip;
  }
  ++g_rasterized;
  return true;
}

}  // namespace engine
