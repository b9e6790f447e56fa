// A push button: normal, pressed and disabled images (plain or nine-slice with cap
// insets) and an optional title label. While pressed it shows the pressed image (the
// normal one when it has none), tinted with the press colour, and, with the zoom on
// press on, scales the shown image and the title up by the zoom scale. Disabled it
// shows the disabled image (the normal one when it has none). With content adaption on
// (the default without nine-slice) the button takes the normal image's size; otherwise
// the images are stretched to the content size.
// Depends on engine/ui (Widget, WidgetImage) and engine/render (Label).
#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "engine/ui/widget_image.h"

namespace engine {
class Label;
}

namespace engine::ui {

// Horizontal placement of a title (0 left, 1 centre, 2 right as the engine numbers them).
enum class TextHAlign { LEFT = 0, CENTER = 1, RIGHT = 2 };

class Button : public Widget {
 public:
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
  ~Button() override;
  bool init() override;
  bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
            TextureResType type);

  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    TextureResType type = TextureResType::LOCAL);
  void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return capInsets_; }

  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontName(const std::string& name);
  const std::string& getTitleFontName() const { return titleFontName_; }
  void setTitleFontSize(float size);
  float getTitleFontSize() const { return titleFontSize_; }
  void setTitleColor(const Color3B& color);
  Color3B getTitleColor() const { return titleColor_; }
  // Outline of the title; the label's default width when not given.
  void enableTitleOutline(const Color4B& color, int width = -1);
  void setTitleAlignment(TextHAlign align);
  TextHAlign getTitleAlignment() const { return titleAlign_; }
  Label* getTitleRenderer() const { return title_; }

  // Zoom on press: scale the shown image and the title by 1 + zoom scale while pressed.
  void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }
  bool isPressedActionEnabled() const { return zoomOnPress_; }
  void setZoomScale(float scale) { zoomScale_ = scale; }
  float getZoomScale() const { return zoomScale_; }
  // Tint of the pressed image while pressed (white: none).
  void setPressedColor(const Color3B& color);
  Color3B getPressedColor() const { return pressColor_; }

  Node* getRendererNormal() const { return normal_.node(); }
  Node* getRendererClicked() const { return pressed_.node(); }
  Node* getRendererDisabled() const { return disabled_.node(); }
  bool isPressedTextureLoaded() const { return pressed_.isLoaded(); }
  bool isDisabledTextureLoaded() const { return disabled_.isLoaded(); }

  void setContentSize(const Size& size) override;
  void ignoreContentAdaptWithSize(bool ignore) override;
  // The image currently shown (normal, pressed or disabled renderer).
  Node* getShownRenderer() const;

 protected:
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;

 private:
  void showOnly(WidgetImage& image);
  void layoutImages();
  void layoutTitle();
  Label* ensureTitle();
  void setZoom(float scale);
  void untintNormal();

  WidgetImage normal_, pressed_, disabled_;
  bool scale9_ = false;
  Rect capInsets_;
  Label* title_ = nullptr;
  std::string titleFontName_ = "Helvetica";
  float titleFontSize_ = 14;
  Color3B titleColor_ = Color3B::white();
  TextHAlign titleAlign_ = TextHAlign::CENTER;
  bool zoomOnPress_ = false;
  float zoomScale_ = 0.1f;
  Color3B pressColor_ = Color3B::white();
  Node* shown_ = nullptr;
  bool normalTinted_ = false;  // the normal image wears the press tint
  Color3B normalColor_;        // its colour before that
};

}  // namespace engine::ui
