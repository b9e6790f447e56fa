// Widget functions: sprites, image references, button images, masks, nine-slice sizes
// and frame animations.
#include "GameLib/Game/Script/UtilityNode.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetKindAdapters.h"
#include "engine/core/log.h"
#include "engine/platform/sprite_frame_cache.h"
#include "engine/render/menu_item.h"
#include "engine/render/scale9_sprite.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"

using engine::Node;
using engine::Sprite;

namespace {
// Stands in for pictures that fail to load in createSprite and setTexture. setImagic does not use
// it.
const char* kErrorImage = "public/Error.png";

Node* named(Node* node, const std::string& name, const char* what) {
  Node* widget = WidgetFun::getChildWidget(node, name);
  KIV_CHECK(widget != nullptr, std::string(what) + " " + name);
  return widget;
}

// The on-screen size of a node: content size times scale.
engine::Size shownSize(Node* node) {
  // A 100 by 40 picture at scale 0.5 gives 50 by 20. The image setters use this as the size to
  // restore.
  const engine::Size& size = node->getContentSize();
  return engine::Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

}  // namespace

Sprite* WidgetFun::createSprite(const std::string& file) {
  if (file.empty()) return nullptr;
  // A failed load is not reported here; the error picture on screen is the sign. The assertion
  // below fires only when that picture fails too, and the result is then null.
  if (Sprite* sprite = Sprite::create(file)) return sprite;
  Sprite* fallback = Sprite::create(kErrorImage);
  KIV_CHECK(fallback != nullptr, "createSprite: no error image for " + file);
  return fallback;
}

Sprite* WidgetFun::createSprite(const WidgeTextureInfo& texture) {
  Sprite* sprite = createSprite(texture.kFile);
  // The rectangle is applied even when the error picture had to stand in for the file.
  if (sprite) setTexture(sprite, texture);
  return sprite;
}

WidgeTextureInfo WidgetFun::paseTextureInfo(const std::string& text) {
  WidgeTextureInfo info;
  auto pieces = utility::split(text, ":");
  // One piece is a plain file and leaves bHaveRect alone, so setTexture keeps the sprite's own
  // rectangle.
  if (pieces.size() == 1) {
    info.kFile = pieces[0];
  } else if (pieces.size() == 2) {
    info.kFile = pieces[0];
    info.kRect = utility::parseRect(pieces[1]);
    // The flag, not the rectangle's numbers, tells setTexture whether to cut.
    info.bHaveRect = true;
  } else {
    KIV_ASSERT_FAIL(text + " paseTextureInfo Error");
  }
  return info;
}

void WidgetFun::setTexture(Sprite* sprite, const WidgeTextureInfo& texture) {
  if (!sprite) return;
  if (!texture.kFile.empty() && !sprite->setTexture(texture.kFile)) {
    // The fallback is loaded inside the check's argument, so KIV_CHECK must evaluate its argument
    // in every build. The same holds for the other checks here that wrap a call.
    KIV_CHECK(sprite->setTexture(kErrorImage), "setTexture " + texture.kFile);
  }
  // Comes after the picture change so that the rectangle applies to the new picture.
  if (texture.bHaveRect) sprite->setTextureRect(texture.kRect);
}

engine::SpriteFrame* WidgetFun::getFrame(const std::string& name) {
  return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

engine::MenuItemImage* WidgetFun::createMenu(const std::string& normal, const std::string& selected,
                                             const std::string& disabled) {
  return engine::MenuItemImage::create(normal, selected, disabled);
}

void WidgetFun::setImagic(Node* node, const std::string& file, int keepSize) {
  auto* sprite = dynamic_cast<Sprite*>(node);
  if (!KIV_CHECK(sprite != nullptr, "setImagic: not a sprite " + file)) return;
  // Measured before the change, because a new picture can have another content size. A 200 by 100
  // picture at scale 0.5 makes 100 by 50 the size to keep.
  engine::Size before = shownSize(sprite);
  // A failed load returns before the rescaling, so the scale is left as it was.
  if (!KIV_CHECK(sprite->setTexture(file), "setImagic " + file)) return;
  if (keepSize) utility::setSpriteScaleBySize(sprite, before);
}

void WidgetFun::setImagic(Node* node, const std::string& name, const std::string& file, int keepSize) {
  if (Node* widget = named(node, name, "setImagic")) setImagic(widget, file, keepSize);
}

void WidgetFun::setImagicAple(Node* node, float factor) {
  if (!KIV_CHECK(node != nullptr, "setImagicAple null node")) return;
  // Clamping comes before the cast because converting a float outside the range of uint8_t is
  // undefined. A factor of 0.5 gives 127.5, cut to 127, and 2 gives 255.
  float f = factor < 0 ? 0 : (factor > 1 ? 1 : factor);
  node->setOpacity(static_cast<uint8_t>(f * 255));
}

void WidgetFun::setImagicPercent(Node* node, float percent) {
  auto* sprite = dynamic_cast<Sprite*>(node);
  // The texture is tested together with the cast because its width and height are needed below.
  if (!KIV_CHECK(sprite && sprite->getTexture(), "setImagicPercent: not a sprite")) return;
  float p = percent < 0 ? 0 : (percent > 1 ? 1 : percent);
  auto* texture = sprite->getTexture();
  // The part shown starts at the left edge with full height: 0.25 of a 400 wide texture shows 100.
  // It is worked out from the whole texture, not from the current rectangle, so repeated calls do
  // not add up, and a rectangle set earlier is replaced.
  sprite->setTextureRect(engine::Rect(0, 0, texture->width() * p, static_cast<float>(texture->height())));
}

void WidgetFun::setPlaceImagicKey(Node* node, const std::string& key) {
  // When the key is missing, "Not Find" is passed on as the file name.
  setImagic(node, getWidgetUserInfo(node, key), 0);
}

void WidgetFun::setButtonImagic(Node* node, const std::string& file, int autoPress) {
  auto* button = dynamic_cast<engine::ui::Button*>(node);
  if (!KIV_CHECK(button != nullptr, "setButtonImagic: not a button " + file)) return;
  // Taken before the new picture is loaded, as in setImagic, but here the size is restored on
  // every call.
  engine::Size before = shownSize(button);
  button->loadTextureNormal(file);
  if (autoPress) {
    button->loadTexturePressed(file);
    // Both states now share one picture, so the press colour is what sets them apart.
    widget_kinds::setPressColor(button, engine::Color3B(150, 150, 150));
  }
  utility::setSpriteScaleBySize(button, before);
}

void WidgetFun::setButtonImagic(Node* node, const std::string& name, const std::string& file, int autoPress) {
  if (Node* widget = named(node, name, "setButtonImagic")) setButtonImagic(widget, file, autoPress);
}

void WidgetFun::useMaskSprite(Node* node, const std::string& maskFile) {
  KIV_CHECK(widget_kinds::useMaskTexture(node, maskFile), "useMaskSprite: not a mask sprite");
}

void WidgetFun::useMaskSpriteAll(Node* node, const std::string& maskFile) {
  if (!node) return;
  // The result is ignored because a tree usually holds other kinds of nodes too. useMaskSprite
  // asserts in that case.
  widget_kinds::useMaskTexture(node, maskFile);
  // The loop runs over a copy, so it stays valid if the child list changes during the recursion.
  const std::vector<Node*> children = node->getChildren();
  for (Node* child : children) useMaskSpriteAll(child, maskFile);
}

void WidgetFun::set9Size(Node* node, const engine::Size& size) {
  auto* sprite = dynamic_cast<engine::Scale9Sprite*>(node);
  if (!KIV_CHECK(sprite != nullptr, "set9Size: not a nine-slice sprite")) return;
  // Sets the preferred size, not the scale, so the corners of the nine-slice picture are not
  // stretched.
  sprite->setPreferredSize(size);
}

void WidgetFun::set9Size(Node* node, const std::string& name, const engine::Size& size) {
  if (Node* widget = named(node, name, "set9Size")) set9Size(widget, size);
}

void WidgetFun::setFace(Node* node, const std::string& frames) { runAnim(node, frames); }

void WidgetFun::runAnim(Node* node, const std::string& frames) {
  KIV_CHECK(widget_kinds::runAnimationFrames(node, frames, 0), "runAnim: not an animation " + frames);
}

void WidgetFun::runAnim(Node* node, const std::string& name, const std::string& frames) {
  if (Node* widget = named(node, name, "runAnim")) runAnim(widget, frames);
}

void WidgetFun::AnimStart(Node* node, const std::string& name) {
  KIV_CHECK(node != nullptr, "AnimStart " + name);
}

void WidgetFun::AnimStop(Node* node, const std::string& name) { KIV_CHECK(node != nullptr, "AnimStop " + name); }

void WidgetFun::setColorIdexTxt(Node* node, const std::string& name, int index) {
  (void)index;
  KIV_CHECK(node != nullptr, "setColorIdexTxt " + name);
}

Node* WidgetFun::createMaskedSprite(const std::string& file, const std::string& mask) {
  KIV_CHECK(!file.empty() && !mask.empty(), "createMaskedSprite");
  return nullptr;
}
