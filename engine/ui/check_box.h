// A check box: a background image with a cross image over it while selected, each with
// a disabled variant, and a selected background shown while pressed (or while
// selected, when one is given). A release on the box toggles the state and reports
// SELECTED or UNSELECTED; setSelected changes the state without a report.
// Depends on engine/ui (Widget, WidgetImage).
#pragma once

#include <functional>
#include <string>

#include "engine/ui/widget.h"
#include "engine/ui/widget_image.h"

namespace engine::ui {

class CheckBox : public Widget {
 public:
  enum class EventType { SELECTED = 0, UNSELECTED = 1 };
  using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

  static CheckBox* create();
  // background, selected background, cross, disabled background, disabled cross.
  static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                          const std::string& cross, const std::string& backgroundDisabled,
                          const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
  static CheckBox* create(const std::string& background, const std::string& cross,
                          TextureResType type = TextureResType::LOCAL);
  bool init() override;

  void loadTextures(const std::string& background, const std::string& backgroundSelected,
                    const std::string& cross, const std::string& backgroundDisabled,
                    const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGround(const std::string& file, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGroundSelected(const std::string& file, TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCross(const std::string& file, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGroundDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCrossDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  void addEventListener(ccCheckBoxCallback callback) { checkCallback_ = std::move(callback); }

  Node* getRendererBackground() const { return background_.node(); }
  Node* getRendererBackgroundSelected() const { return backgroundSelected_.node(); }
  Node* getRendererFrontCross() const { return cross_.node(); }
  Node* getRendererBackgroundDisabled() const { return backgroundDisabled_.node(); }
  Node* getRendererFrontCrossDisabled() const { return crossDisabled_.node(); }

  void setContentSize(const Size& size) override;

 protected:
  void releaseUpEvent() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;

 private:
  void loadInto(WidgetImage& image, const std::string& file, TextureResType type, int z);
  void layoutImages();

  WidgetImage background_, backgroundSelected_, cross_, backgroundDisabled_, crossDisabled_;
  bool selected_ = false;
  ccCheckBoxCallback checkCallback_;
};

}  // namespace engine::ui
