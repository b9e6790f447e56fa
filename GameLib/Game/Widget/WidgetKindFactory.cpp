// The kind factories: the engine object each widget kind becomes, with its events
// wired to the widget manager. A failed creation is reported and gives null (the
// widget is then not built).
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetKindAdapters.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "engine/core/log.h"
#include "engine/render/clipping_node.h"
#include "engine/render/layer_color.h"
#include "engine/render/menu_item.h"
#include "engine/render/progress_timer.h"
#include "engine/render/scale9_sprite.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

using engine::Node;
namespace ui = engine::ui;

namespace {
// Builds the engine node for each widget record, one create function per kind, taking images,
// sizes and start text from the record where the kind has them. Simple kinds are made straight
// from engine classes, while kinds backed by the framework's own classes go through widget_kinds.
// Buttons, check boxes and sliders get callbacks that capture the manager, so the manager must
// outlive these nodes or at least their events. What is left unset here can be filled in
// afterwards by the change functions for the kind's properties.
const engine::Color3B kPressGrey(150, 150, 150);
}  // namespace

Node* WidgetManager::createWidgetImagic(WidgetImagic* info) {
  if (info->bUsePixWidth) {
    // The mask takes the file alone; a part rectangle in kTexture plays no role in this branch.
    engine::Sprite* mask = widget_kinds::newMaskSprite(info->kTexture.kFile);
    KIV_CHECK(mask != nullptr, "createWidgetImagic mask " + info->kTexture.kFile);
    return mask;
  }
  // Checked before loading, so the report can name the widget; with an empty file there is no
  // image name to show.
  if (!KIV_CHECK(!info->kTexture.kFile.empty(), "createWidgetImagic: empty image " + info->kName)) return nullptr;
  engine::Sprite* sprite = WidgetFun::createSprite(info->kTexture);
  // A sprite without a texture counts as a failure too, since it would be a node that draws
  // nothing.
  if (!KIV_CHECK(sprite && sprite->getTexture(), "createWidgetImagic: no texture " + info->kTexture.kFile)) {
    return nullptr;
  }
  return sprite;
}

Node* WidgetManager::createWidgetNode(WidgetNode*) { return Node::create(); }

Node* WidgetManager::createWidgetNodeUI(WidgetNodeUI*) { return ui::Widget::create(); }

// The clip's size is its record's "Size" (what its content measures, e.g. a ticker's box).
Node* WidgetManager::createWidgetClipper(WidgetClipper* info) {
  engine::ClippingNode* clip = engine::ClippingNode::create();
  if (clip) clip->setContentSize(info->kSize);
  return clip;
}

Node* WidgetManager::createWidgetTxt(WidgetTxt* info) {
  ui::Text* text = ui::Text::create(info->kShowTxt, "", static_cast<float>(info->iFontSize));
  KIV_CHECK(text != nullptr, "createWidgetTxt");
  return text;
}

Node* WidgetManager::createWidgetColorTxt(WidgetColorTxt*) { return widget_kinds::newColorTxt(); }

Node* WidgetManager::createWidgetTxtAtlas(WidgetTxtAtlas* info) {
  // bActionNum picks the rolling label; the IsAction property can switch rolling later.
  Node* label = widget_kinds::newAtlas(info->kShowTxt, info->kTexture, info->iWidth, info->iHeight,
                                       info->iStartChar, info->bActionNum);
  KIV_CHECK(label != nullptr, "createWidgetTxtAtlas " + info->kTexture);
  return label;
}

Node* WidgetManager::createWidgetEdit(WidgetEdit* info) {
  engine::Scale9Sprite* back = widget_kinds::newScale9(info->kBackTexture);
  ui::EditBox* box = widget_kinds::newEditBox(info->kSize, back);
  if (!KIV_CHECK(box != nullptr, "createWidgetEdit")) return nullptr;
  box->setPlaceHolder(info->kShowTxt);  // fonts come from properties
  return box;
}

Node* WidgetManager::createWidgetButton(WidgetButton* info) {
  const std::string& press = info->kPressTexture;
  // These two words are press modes, not image files, so newButton must not receive them as a
  // path. With "AutoPress" the button gets no pressed image and uses the grey 150,150,150 as its
  // press colour instead.
  bool special = press == "AutoPress" || press == "ActionPress";
  ui::Button* button = widget_kinds::newButton(info->kNomalTexture, special ? "" : press, info->kDisableTexture);
  if (!KIV_CHECK(button != nullptr, "createWidgetButton " + info->kNomalTexture)) return nullptr;
  if (press == "AutoPress") widget_kinds::setPressColor(button, kPressGrey);
  if (press == "ActionPress") widget_kinds::setActionPress(button, true);
  // An empty text or font name, or a size of 0, means the record gives no value, so the button
  // keeps its own default.
  if (!info->kShowTxt.empty()) button->setTitleText(info->kShowTxt);
  if (!info->kFontName.empty()) button->setTitleFontName(info->kFontName);
  if (info->iFontSize > 0) button->setTitleFontSize(static_cast<float>(info->iFontSize));
  button->setTouchEnabled(true);
  // The touch type is passed on unfiltered, so ButtonReleaseEx itself has to tell a release from
  // the other types.
  button->addTouchEventListener([this](engine::Ref* sender, ui::TouchEventType type) { ButtonReleaseEx(sender, type); });
  return button;
}

Node* WidgetManager::createWidgetCheckBox(WidgetCheckBox* info) {
  const std::string& on = info->kSelectTexture;
  // The unselected image fills the first slot and the selected image the other four, because the
  // record holds just these two images.
  ui::CheckBox* box = ui::CheckBox::create(info->kUnSelectTexture, on, on, on, on);
  if (!KIV_CHECK(box != nullptr, "createWidgetCheckBox")) return nullptr;
  box->setTouchEnabled(true);
  box->addEventListener(
      [this](engine::Ref* sender, ui::CheckBox::EventType type) { CheckButtonReleaseEx(sender, type); });
  return box;
}

Node* WidgetManager::createWidgetSelectBox(WidgetSelectBox* info) {
  // No callback is attached here; addSelectBoxCallback does that once the box exists.
  return widget_kinds::newSelectBox(info->kUnSelectTexture, info->kSelectTexture);
}

Node* WidgetManager::createWidgetSider(WidgetSider* info) {
  engine::MenuItemImage* knob = WidgetFun::createMenu(info->kNomalTexture, info->kPressTexture, info->kDisableTexture);
  if (!KIV_CHECK(knob != nullptr, "createWidgetSider knob " + info->kNomalTexture)) return nullptr;
  // The knob has no record of its own, so its user info is attached by hand, before the slider
  // takes it in.
  knob->setUserObject(WidgetUserInfo::create("Button"));
  // fMaxPosY is the travel length for a horizontal slider as well; bMoveByX merely chooses the
  // axis.
  return widget_kinds::newSlider(knob, info->fMaxPosY, info->fMaxValue, info->bMoveByX,
                                 [this](engine::Ref* slider) { SilderValue(slider); });
}

Node* WidgetManager::createWidgetProgressBar(WidgetProgressBar* info) {
  // A size of 0 is passed on unchanged; ProgressBarWidget hides its text for sizes that are not
  // above 0.
  return widget_kinds::newProgressBar(info->kBackTexture, info->kBarTexture, static_cast<float>(info->iFontSize));
}

Node* WidgetManager::createWidgetProgressTimer(WidgetProgressTimer* info) {
  engine::Sprite* sprite = WidgetFun::createSprite(info->kTexture);
  if (!KIV_CHECK(sprite != nullptr, "createWidgetProgressTimer " + info->kTexture)) return nullptr;
  // The timer draws through the sprite; its type, direction and percentage come from properties.
  return engine::ProgressTimer::create(sprite);
}

Node* WidgetManager::createWidget9Sprite(Widget9Sprite* info) {
  engine::Scale9Sprite* sprite = widget_kinds::newScale9(info->kBackTexture);
  if (!KIV_CHECK(sprite != nullptr, "createWidget9Sprite " + info->kBackTexture)) return nullptr;
  // The insets mark the parts that keep their shape when stretched, and kSize, not the image's own
  // size, decides how large the widget is.
  sprite->setCapInsets(info->kInsetsRect);
  sprite->setPreferredSize(info->kSize);
  return sprite;
}

Node* WidgetManager::createWidgetList(WidgetList*) {
  ui::ListView* list = widget_kinds::newListView();
  if (!list) return nullptr;
  list->setBounceEnabled(true);
  list->setDirection(ui::ScrollDirection::VERTICAL);
  // A start value inside the range 0 to 5 that the Gravity property accepts; Gravity, Direction
  // and Bounce can all replace these defaults.
  list->setGravity(static_cast<ui::ListGravity>(3));
  return list;
}

// Starts empty; the ElementText, ElementImagic and ElementCustomNode properties append its
// content.
Node* WidgetManager::createWidgetRichText(WidgetRichText*) { return ui::RichText::create(); }

// Starts without frames; the Frame, runFrames and addPlist properties supply them.
Node* WidgetManager::createWidgetAnimation(WidgetAnimation*) { return widget_kinds::newAnimation(); }

Node* WidgetManager::createWidgetPanle(WidgetPanle* info) {
  // The record's colour has no alpha, so the panel starts opaque at 255 and the Aple property can
  // fade it.
  return engine::LayerColor::create(engine::Color4B(info->kColor, 255), info->kSize.width, info->kSize.height);
}

Node* WidgetManager::createWidgetSwitch_Button(WidgetSwitch_Button*) {
  KIV_ASSERT_FAIL("createWidgetSwitch_Button");
  return nullptr;
}

Node* WidgetManager::createWidgetLayout(WidgetLayout*) { return ui::Layout::create(); }
