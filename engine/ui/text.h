// A text widget: one label (system font, size, colour, outline, alignment) inside a
// widget so that it can take touches like any other. With content adaption on (the
// default) the widget has the label's size; with a text area size the label wraps and
// aligns inside that area. Opacity and colour of the widget cascade to the label.
// Depends on engine/ui (Widget) and engine/render (Label).
#pragma once

#include <string>

#include "engine/render/text_rasterizer.h"
#include "engine/ui/widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class Text : public Widget {
 public:
  static Text* create();
  static Text* create(const std::string& text, const std::string& fontName, float fontSize);
  bool init() override;
  bool init(const std::string& text, const std::string& fontName, float fontSize);
  ~Text() override;

  void setString(const std::string& text);
  const std::string& getString() const;
  void setFontName(const std::string& name);
  const std::string& getFontName() const;
  void setFontSize(float size);
  float getFontSize() const;
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const;
  void setTextHorizontalAlignment(TextHAlignment align);
  TextHAlignment getTextHorizontalAlignment() const;
  void setTextVerticalAlignment(TextVAlignment align);
  // A fixed text area: the text wraps inside it; content adaption goes off.
  void setTextAreaSize(const Size& size);
  Size getTextAreaSize() const;
  // Outline of the glyphs; the label's default width when not given.
  void enableOutline(const Color4B& color, int width = -1);
  void disableEffect();

  Label* getVirtualRenderer() const { return label_; }
  Size getVirtualRendererSize() const;
  void ignoreContentAdaptWithSize(bool ignore) override;
  void setContentSize(const Size& size) override;

 private:
  void updateSize();

  Label* label_ = nullptr;
};

}  // namespace engine::ui
