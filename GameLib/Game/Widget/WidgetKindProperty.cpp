// The kind properties: keys only one widget kind understands. A key sent to a node of
// another class does nothing; the general properties run after these either way.
#include "GameLib/Game/Script/UtilityNode.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetKindAdapters.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "engine/core/log.h"
#include "engine/render/clipping_node.h"
#include "engine/render/label.h"
#include "engine/render/label_atlas.h"
#include "engine/render/layer_color.h"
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
using namespace utility;
namespace ui = engine::ui;

namespace {

// Applies one text key and value to a live node, with one change function per widget kind. The
// node's class is tested first, by a dynamic_cast or inside the widget_kinds call, and then the
// key runs through a chain of names, so an unknown key falls through without effect. Keys are
// compared exactly, so their odd spellings are part of the skin format. Values are parsed where
// they are used and take effect at once, which makes the order of keys matter where one builds on
// another. "Aple" is a factor from 0 to 1, while "Opacity" and "OPacity" are numbers from 0 to
// 255.
uint8_t opacityOf(const std::string& factor) {
  float f = parseFloat(factor);
  // Clamping comes before the cast because converting a float outside the byte range to uint8_t is
  // undefined behaviour.
  if (f < 0) f = 0;
  if (f > 1) f = 1;
  // The cast truncates: "0.5" gives 127.5 and so 127, and "1" gives 255.
  return static_cast<uint8_t>(f * 255);
}

// Bounds the value before the cast, which then drops the fraction: 300 becomes 255, -5 becomes 0
// and 99.9 becomes 99.
uint8_t clampByte(float v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

}  // namespace

void WidgetManager::changeImagicProperty(Node* node, std::string_view key, const std::string& value) {
  // Subclasses of Sprite pass as well, and a null node gives a null result, so it is ignored like
  // a node of the wrong class.
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  if (!sprite) return;
  if (key == "FrameTexture") {
    KIV_CHECK(sprite->setSpriteFrame(value), "FrameTexture " + value);
  } else if (key == "ImagicTexture") {
    // The value is an image reference as in the records: a file alone or "file:x y w h".
    WidgetFun::setTexture(sprite, WidgetFun::paseTextureInfo(value));
  } else if (key == "Aple") {
    sprite->setOpacity(opacityOf(value));
  } else if (key == "Rect") {
    sprite->setTextureRect(parseRect(value));
  } else if (key == "ImagicSize") {
    // ImagicSize works through the sprite's scale, whereas Rect selects the part of the texture
    // that is shown.
    setSpriteScaleBySize(sprite, parseSize(value));
  } else if (key == "FlipX") {
    sprite->setFlippedX(parseBool(value));
  } else if (key == "FlipY") {
    sprite->setFlippedY(parseBool(value));
  } else if (key == "UV") {
    // The back end always filters linearly; only the wrap mode is the sprite's.
    if (value == "GL_REPEAT") sprite->setTextureWrap(engine::Sprite::Wrap::REPEAT);
    // Other values leave the wrap mode as it was.
    if (value == "GL_CLAMP_TO_EDGE") sprite->setTextureWrap(engine::Sprite::Wrap::CLAMP);
  } else if (key == "OPacity") {
    // Already on the byte scale: "128" sets 128, where Aple would need about "0.5".
    sprite->setOpacity(clampByte(parseFloat(value)));
  } else if (key == "PixWidth") {
    // A plain sprite passes the cast above but is no mask; the call then returns false and nothing
    // changes.
    widget_kinds::setMaskPixWidth(sprite, parseFloat(value));
  } else if (key == "Color") {
    sprite->setColor(parseColour(value));
  }
}

void WidgetManager::changeClipperProperty(Node* node, std::string_view key, const std::string& value) {
  auto* clipper = dynamic_cast<engine::ClippingNode*>(node);
  if (!clipper) return;
  if (key == "Stencil") {
    // The stencil is looked up by name under the clipper, so that child must already be built when
    // this key arrives. If it is not found, the failure is reported and the previous stencil
    // stays.
    Node* stencil = WidgetFun::getChildWidget(clipper, value);
    if (KIV_CHECK(stencil != nullptr, "Stencil " + value)) clipper->setStencil(stencil);
  } else if (key == "alphaThreshold") {
    clipper->setAlphaThreshold(parseFloat(value));
  } else if (key == "inverted") {
    clipper->setInverted(parseBool(value));
  } else if (key == "ClipperPos") {
    // Moves the stencil, not the clipper. Without a stencil the key is dropped, so Stencil has to
    // be applied before ClipperPos.
    if (clipper->getStencil()) clipper->getStencil()->setPosition(parsePoint(value));
  }
}

void WidgetManager::changeTxtProperty(Node* node, std::string_view key, const std::string& value) {
  auto* text = dynamic_cast<ui::Text*>(node);
  if (!text) return;
  if (key == "AnchorPoint") {
    text->setAnchorPoint(parsePoint(value));
  } else if (key == "IsLeft") {
    // A false value leaves the alignment alone; it does not bring back an earlier one.
    if (parseBool(value)) text->setTextHorizontalAlignment(engine::TextHAlignment::LEFT);
  } else if (key == "Dimensions") {
    text->setTextAreaSize(parseSize(value));
  } else if (key == "ShowTxt") {
    text->setString(value);
  } else if (key == "Aple") {
    text->setOpacity(opacityOf(value));
  } else if (key == "FontName") {
    text->setFontName(value);
  } else if (key == "FontSize") {
    text->setFontSize(static_cast<float>(parseInt(value)));
  } else if (key == "Color") {
    // The colour is set with full alpha; transparency is the job of Aple.
    text->setTextColor(engine::Color4B(parseColour(value), 255));
  } else if (key == "OutLine") {
    // The form is "colour:width", and the width is optional: a colour alone gets an outline of 2.
    // The colour part must not contain a colon itself.
    auto pieces = split(value, ":");
    int width = pieces.size() > 1 ? parseInt(pieces[1]) : 2;
    text->enableOutline(parseColour4B(pieces.empty() ? "" : pieces[0]), width);
  }
}

void WidgetManager::changeColorTxtProperty(Node* node, std::string_view key, const std::string& value) {
  // No cast is needed here, since both calls check the class themselves and return false for
  // another kind of node.
  if (key == "MaxLineLength") {
    widget_kinds::setColorTxtMaxLineLength(node, parseInt(value));
  } else if (key == "ShowTxt") {
    widget_kinds::setColorTxt(node, value);
  }
}

void WidgetManager::changeTxtAtlasProperty(Node* node, std::string_view key, const std::string& value) {
  auto* label = dynamic_cast<engine::LabelAtlas*>(node);
  if (!label) return;
  if (key == "ShowTxt") {
    label->setString(value);
  } else if (key == "Opacity") {
    // Parsed as a whole number and then clamped, so "300" ends as 255.
    label->setOpacity(clampByte(static_cast<float>(parseInt(value))));
  } else if (key == "IsAction") {
    // Rolling and the short form go through widget_kinds, which refuses a label that is not of the
    // class it needs.
    widget_kinds::setAtlasRolling(label, parseBool(value));
  } else if (key == "IsInShaortTxt") {
    widget_kinds::setAtlasShortForm(label, parseBool(value));
  }
}

void WidgetManager::changeEditProperty(Node* node, std::string_view key, const std::string& value) {
  auto* box = dynamic_cast<ui::EditBox*>(node);
  if (!box) return;
  if (key == "PlaceHolderTxt" || key == "PlaceHolder") {
    box->setPlaceHolder(value);
  } else if (key == "ShowTxt") {
    box->setText(value);
  } else if (key == "holderFontColor") {
    box->setPlaceholderFontColor(parseColour(value));
  } else if (key == "FontName") {
    box->setFontName(value);
  } else if (key == "Dimensions") {
    // For an edit box Dimensions is the size of the box itself; for a text widget the same key
    // sets the text area.
    box->setContentSize(parseSize(value));
  } else if (key == "FontSize") {
    box->setFontSize(parseInt(value));
  } else if (key == "Color") {
    box->setFontColor(parseColour(value));
  } else if (key == "PassWord") {
    // The value is not read: the presence of the key alone turns on password input. TypeNumber
    // below works the same way.
    box->setInputFlag(ui::EditBox::InputFlag::PASSWORD);
  } else if (key == "MaxCout") {
    box->setMaxLength(parseInt(value));
  } else if (key == "TypeNumber") {
    box->setInputMode(ui::EditBox::InputMode::PHONE_NUMBER);
  } else if (key == "InputMode") {
    // ANY is the one mode accepted here, and it undoes an earlier TypeNumber.
    if (value == "ANY") box->setInputMode(ui::EditBox::InputMode::ANY);
  }
}

void WidgetManager::changeButtonProperty(Node* node, std::string_view key, const std::string& value) {
  // A SelectBox passes this cast too, because it derives from ui::Button.
  auto* button = dynamic_cast<ui::Button*>(node);
  if (!button) return;
  if (key == "NomalTexture") {
    button->loadTextureNormal(value);
  } else if (key == "Scale9") {
    button->setScale9Enabled(parseBool(value));
  } else if (key == "ContentSize") {
    button->setContentSize(parseSize(value));
  } else if (key == "PressTexture") {
    // As in createWidgetButton, the two mode words must be caught before the value is treated as
    // an image file.
    if (value == "AutoPress") {
      // The same grey as kPressGrey in the factory; change both together, or buttons will look
      // different depending on how the mode was set.
      widget_kinds::setPressColor(button, engine::Color3B(150, 150, 150));
    } else if (value == "ActionPress") {
      widget_kinds::setActionPress(button, true);
    } else {
      button->loadTexturePressed(value);
      // White means no tint. Without this reset, a button that was set to AutoPress earlier would
      // still darken its new pressed image.
      button->setPressedColor(engine::Color3B::white());
    }
  } else if (key == "DisableTexture") {
    button->loadTextureDisabled(value);
  } else if (key == "Enable") {
    WidgetFun::setEnable(button, parseBool(value));
  } else if (key == "ShowTxt") {
    button->setTitleText(value);
  } else if (key == "FontName") {
    button->setTitleFontName(value);
  } else if (key == "FontSize") {
    button->setTitleFontSize(parseFloat(value));
  } else if (key == "Color") {
    button->setTitleColor(parseColour(value));
  } else if (key == "Aple") {
    // Cascading is turned on first so that the opacity also reaches the button's children and they
    // fade with it.
    button->setCascadeOpacityEnabled(true);
    button->setOpacity(opacityOf(value));
  } else if (key == "OutLineColor") {
    button->enableTitleOutline(parseColour4B(value));
  } else if (key == "Alignment") {
    int align = parseInt(value);
    // The range check guards the cast to the enum: 0, 1 and 2 are applied, while 3 or -1 keeps the
    // current alignment.
    if (align >= 0 && align <= 2) button->setTitleAlignment(static_cast<ui::TextHAlign>(align));
  }
}

void WidgetManager::changeCheckBoxProperty(Node* node, std::string_view key, const std::string& value) {
  auto* box = dynamic_cast<ui::CheckBox*>(node);
  if (!box) return;
  if (key == "UnSelectTexture") {
    box->loadTextureBackGround(value);
    // The same image serves the background and its selected state; the grey tint below is what
    // tells the two apart.
    box->loadTextureBackGroundSelected(value);
    // Done after the load so that it applies to the renderer now showing this image; the renderer
    // can be null, hence the test.
    if (Node* selected = box->getRendererBackgroundSelected()) selected->setColor(engine::Color3B(150, 150, 150));
  } else if (key == "SelectTexture") {
    box->loadTextureFrontCross(value);
  } else if (key == "Checked") {
    box->setSelected(parseBool(value));
  }
}

void WidgetManager::changeSiderProperty(Node* node, std::string_view key, const std::string& value) {
  // SliderMenu's own setter changes just the axis flag, so the knob is not moved by it.
  if (key == "MoveByX") widget_kinds::setSliderMoveByX(node, parseBool(value));
}

void WidgetManager::changeProgressBarProperty(Node* node, std::string_view key, const std::string& value) {
  // A size above 0 shows the "value/maximum" text at that size; 0 or less hides it.
  if (key == "FontSize") {
    widget_kinds::setProgressFontSize(node, parseFloat(value));
  } else if (key == "Color") {
    widget_kinds::setProgressTextColor(node, parseColour(value));
  }
}

void WidgetManager::changeProgressTimerProperty(Node* node, std::string_view key, const std::string& value) {
  auto* timer = dynamic_cast<engine::ProgressTimer*>(node);
  if (!timer) return;
  if (key == "Radial") {
    // Radial and Bar act on a true value alone. To change the type, send the other key as true; if
    // both are sent, the later one wins.
    if (parseBool(value)) timer->setType(engine::ProgressTimer::Type::RADIAL);
  } else if (key == "Bar") {
    if (parseBool(value)) timer->setType(engine::ProgressTimer::Type::BAR);
  } else if (key == "Reverse") {
    timer->setReverseDirection(parseBool(value));
  } else if (key == "ChangeRate") {
    timer->setBarChangeRate(parsePoint(value));
  } else if (key == "Midpoint") {
    timer->setMidpoint(parsePoint(value));
  } else if (key == "Percent") {
    timer->setPercentage(parseFloat(value));
  }
}

void WidgetManager::change9SpriteProperty(Node* node, std::string_view key, const std::string& value) {
  auto* sprite = dynamic_cast<engine::Scale9Sprite*>(node);
  if (!sprite) return;
  if (key == "ImagicTexture") {
    // Initialises the same node again with the new image, so pointers to the sprite stay valid; a
    // failed load is reported.
    KIV_CHECK(sprite->initWithFile(value), "9Sprite ImagicTexture " + value);
  } else if (key == "PreferredSize") {
    sprite->setPreferredSize(parseSize(value));
  } else if (key == "Aple") {
    sprite->setOpacity(opacityOf(value));
  } else if (key == "InsetsRect") {
    sprite->setCapInsets(parseRect(value));
  } else if (key == "FlipX") {
    sprite->setFlippedX(parseBool(value));
  } else if (key == "FlipY") {
    sprite->setFlippedY(parseBool(value));
  }
}

void WidgetManager::changeListProperty(Node* node, std::string_view key, const std::string& value) {
  auto* list = dynamic_cast<ui::ListView*>(node);
  if (!list) return;
  if (key == "Margin") {
    list->setItemsMargin(parseFloat(value));
  } else if (key == "Bounce") {
    list->setBounceEnabled(parseBool(value));
  } else if (key == "Gravity") {
    int gravity = parseInt(value);
    // Numbers outside 0 to 5 are ignored, since the cast would otherwise make an enum value the
    // list does not know.
    if (gravity >= 0 && gravity <= 5) list->setGravity(static_cast<ui::ListGravity>(gravity));
  } else if (key == "ClippingEnabled") {
    list->setClippingEnabled(parseBool(value));
  } else if (key == "Direction") {
    int direction = parseInt(value);
    // The same guard as for Gravity, here with 0 to 3.
    if (direction >= 0 && direction <= 3) list->setDirection(static_cast<ui::ScrollDirection>(direction));
  } else if (key == "BackGroundColor") {
    list->setBackGroundColor(parseColour(value));
  } else if (key == "UpDate") {
    // UpDate and HideBack are commands: their value is not read.
    list->refreshView();
  } else if (key == "HideBack") {
    list->hideBackGround();
  }
}

namespace {

// "tag:colour:size:text" as a text element; exactly four pieces.
void addRichTextElement(ui::RichText* rich, const std::string& value) {
  // The text is split at each colon, so it cannot contain one itself: "1:colour:20:12:30" makes
  // five pieces and is reported and dropped.
  auto pieces = split(value, ":");
  if (!KIV_CHECK(pieces.size() == 4, "ElementText " + value)) return;
  // The pieces are passed in another order than they are written: the text is the fourth piece and
  // the size the third. Opacity is fixed at 255.
  rich->pushBackElement(ui::RichElementText::create(parseInt(pieces[0]), parseColour(pieces[1]), 255, pieces[3], "",
                                                    static_cast<float>(parseInt(pieces[2]))));
}

// The form is "tag:opacity:image" with exactly three pieces: "3:128:coin.png" gives tag 3, opacity
// 128 and that image, untinted. An opacity outside 0 to 255 is clamped.
void addRichImageElement(ui::RichText* rich, const std::string& value) {
  auto pieces = split(value, ":");
  if (!KIV_CHECK(pieces.size() == 3, "ElementImagic " + value)) return;
  rich->pushBackElement(ui::RichElementImage::create(parseInt(pieces[0]), engine::Color3B::white(),
                                                     clampByte(static_cast<float>(parseInt(pieces[1]))), pieces[2]));
}

}  // namespace

void WidgetManager::changeRichTextProperty(Node* node, std::string_view key, const std::string& value) {
  auto* rich = dynamic_cast<ui::RichText*>(node);
  if (!rich) return;
  if (key == "Size") {
    // Fitting to the content has to be off first; otherwise the text would determine the size and
    // the fixed one would not hold.
    rich->ignoreContentAdaptWithSize(false);
    rich->setContentSize(parseSize(value));
  } else if (key == "ElementText") {
    addRichTextElement(rich, value);
  } else if (key == "ElementImagic") {
    addRichImageElement(rich, value);
  } else if (key == "ElementCustomNode") {
    // The form is "tag:opacity:widget", where the last piece is the name given to createWidget.
    auto pieces = split(value, ":");
    if (!KIV_CHECK(pieces.size() == 3, "ElementCustomNode " + value)) return;
    // Built under a holder so the tree gets its records and actions, then detached.
    engine::RefPtr<Node> holder(Node::create());
    Node* custom = createWidget(pieces[2], holder.get());
    if (!custom) return;
    // Takes a reference before the node leaves the holder, whose reference may be the last one;
    // without it the removal could destroy the tree that the element is about to receive.
    engine::RefPtr<Node> keep(custom);
    // Passing false skips the cleanup, so actions already started on the tree are not stopped by
    // the move.
    custom->removeFromParentAndCleanup(false);
    auto* element = ui::RichElementCustomNode::create(parseInt(pieces[0]), engine::Color3B::white(),
                                                      clampByte(static_cast<float>(parseInt(pieces[1]))), custom);
    if (element) rich->pushBackElement(element);
  }
}

void WidgetManager::changeAnimationProperty(Node* node, std::string_view key, const std::string& value) {
  // Tested once for all keys, so the results of the widget_kinds calls below need no check of the
  // class.
  if (!widget_kinds::isAnimation(node)) return;
  if (key == "Frame") {
    widget_kinds::addAnimationFrame(node, value);
  } else if (key == "Time") {
    widget_kinds::setAnimationInterval(node, parseFloat(value));
  } else if (key == "Loop") {
    widget_kinds::setAnimationLoop(node, parseBool(value));
  } else if (key == "runFrames") {
    widget_kinds::runAnimationFrames(node, value, 0);
  } else if (key == "addPlist") {
    // The form is "plist:image"; both parts are required, and a path with a colon of its own would
    // be rejected.
    auto pieces = split(value, ":");
    if (!KIV_CHECK(pieces.size() == 2, "addPlist " + value)) return;
    widget_kinds::addAnimationPlist(node, pieces[0], pieces[1]);
  } else if (key == "DelayTime") {
    widget_kinds::setAnimationDelay(node, parseFloat(value));
  }
}

void WidgetManager::changePanleProperty(Node* node, std::string_view key, const std::string& value) {
  auto* layer = dynamic_cast<engine::LayerColor*>(node);
  if (!layer) return;
  if (key == "Color") {
    // The colour leaves the opacity alone; Aple sets that separately.
    layer->setColor(parseColour(value));
  } else if (key == "Aple") {
    layer->setOpacity(opacityOf(value));
  }
}

void WidgetManager::changeLayoutProperty(Node* node, std::string_view key, const std::string& value) {
  auto* layout = dynamic_cast<ui::Layout*>(node);
  if (!layout) return;
  if (key == "Color") {
    layout->setColor(parseColour(value));
  } else if (key == "BgColor") {
    layout->setBackGroundColor(parseColour(value));
  } else if (key == "Texture") {
    layout->setBackGroundImage(value);
  } else if (key == "ClippingEnabled") {
    layout->setClippingEnabled(parseBool(value));
  } else if (key == "TouchEnable") {
    bool on = parseBool(value);
    // Set in both directions, but the listener below is added for a true value alone. False turns
    // touch off without removing a listener added before.
    layout->setTouchEnabled(on);
    if (on) {
      // Layout touches go to the same handler as button touches, so a layout can act as a button.
      // The callback captures the manager, which must still exist when a touch arrives.
      layout->addTouchEventListener(
          [this](engine::Ref* sender, ui::TouchEventType type) { ButtonReleaseEx(sender, type); });
    }
  } else if (key == "HideBack") {
    // The value is not read; any value hides the background.
    layout->hideBackGround();
  }
}
