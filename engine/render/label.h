// A text node drawn with a system font (any font name that is not a font file maps to
// the CJK-capable system font) or a font file, through SDL2_ttf: size, text colour, a
// text area (dimensions) with horizontal and vertical alignment, and an outline. The
// text is rasterised into a texture only when the text or its style changed, at the
// next draw; the content size (the text area, or the text's size) is measured when it
// is next read, once per change, however many setters ran before.
// The node colour and opacity tint the whole label.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/platform/texture2d.h"
#include "engine/render/text_rasterizer.h"

namespace engine {

class Label : public Node {
 public:
  static constexpr int kDefaultOutlineWidth = 1;

  static Label* create();
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = Size(),
                                     TextHAlignment hAlign = TextHAlignment::LEFT,
                                     TextVAlignment vAlign = TextVAlignment::TOP);
  // A font file found through FileUtils (the system font when it is not found).
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(),
                              TextHAlignment hAlign = TextHAlignment::LEFT,
                              TextVAlignment vAlign = TextVAlignment::TOP);
  bool init() override;

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setSystemFontName(const std::string& font);
  const std::string& getSystemFontName() const { return style_.fontName; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return style_.fontSize; }
  void setDimensions(float width, float height);
  Size getDimensions() const { return style_.dimensions; }
  void setWidth(float width) { setDimensions(width, style_.dimensions.height); }
  void setHorizontalAlignment(TextHAlignment align);
  TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
  void setVerticalAlignment(TextVAlignment align);
  TextVAlignment getVerticalAlignment() const { return style_.vAlign; }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return style_.color; }
  // Width in pixels; below 1 means the default width.
  void enableOutline(const Color4B& color, int width = -1);
  void disableOutline();
  int getOutlineWidth() const { return style_.outlineWidth; }
  const TextStyle& getStyle() const { return style_; }

  // Rasterises now if anything changed (draw does it too); the texture or null when empty.
  Texture2D* getTexture();
  void draw(RenderQueue& queue, const AffineTransform& world) override;

 protected:
  Size computeContentSize() const override;

 private:
  void changed();

  std::string text_;
  TextStyle style_;
  bool dirty_ = true;
  RefPtr<Texture2D> texture_;
};

}  // namespace engine
