// One image of a widget (a button's normal, pressed or disabled look, a check box's
// background or cross, an image view): a plain sprite, or a nine-slice sprite with cap
// insets when nine-slice scaling is on. The image is a child of the widget, centred in
// it; fitTo() stretches a plain sprite by scale and a nine-slice one by its preferred
// size. Not a node itself: a small helper the widgets hold.
// Depends on engine/render (Sprite, Scale9Sprite).
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class WidgetImage {
 public:
  WidgetImage() = default;
  WidgetImage(const WidgetImage&) = delete;
  WidgetImage& operator=(const WidgetImage&) = delete;
  ~WidgetImage();

  // Replaces the image under `parent` at local z `z`; false (and no image) when the
  // file cannot be loaded or is empty.
  bool load(Node* parent, const std::string& file, TextureResType type, int z);
  // Nine-slice scaling on or off, and its cap insets (in image pixels); reloads.
  void setScale9(bool on, const Rect& capInsets);
  bool isScale9() const { return scale9_; }
  bool isLoaded() const { return node_ != nullptr; }
  const std::string& file() const { return file_; }
  Node* node() const { return node_; }
  // The size of the image as loaded (0 x 0 without one).
  Size originalSize() const { return originalSize_; }
  // Makes the image cover `size` and sits it at the centre of that area.
  void fitTo(const Size& size);
  // Back to the image's own size, centred in `area`.
  void fitToOwnSize(const Size& area);
  void setVisible(bool visible);
  void clear();

 private:
  Node* parent_ = nullptr;
  Node* node_ = nullptr;
  std::string file_;
  TextureResType type_ = TextureResType::LOCAL;
  int z_ = 0;
  bool scale9_ = false;
  Rect capInsets_;
  Size originalSize_;
};

}  // namespace engine::ui
