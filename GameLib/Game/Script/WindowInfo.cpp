/*
 * Converts between the design space and the window by the ratio of their sizes, axis by axis. Both
 * sizes are fixed in the constructor, so UseWidth and UseHeight must hold their values before the
 * object is made. The scaling methods first ask sizesUsable, which keeps a zero out of the
 * divisions; on failure the value methods return 1 or their input.
 */
#include "GameLib/Game/Script/WindowInfo.h"

#include "GameLib/Game/Script/ScriptData.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

WindowInfo::WindowInfo()
    : useSize_(ScriptData<float>("UseWidth").Value(), ScriptData<float>("UseHeight").Value()),
      winSize_(engine::Director::getInstance()->getWinSize()) {}

bool WindowInfo::sizesUsable() const {
  return KIV_CHECK(useSize_.width != 0 && useSize_.height != 0 && winSize_.width != 0 && winSize_.height != 0,
                   "WindowInfo zero size");
}

void WindowInfo::changWinSize(engine::Node* node) {
  if (!node || !sizesUsable()) return;
  node->setScaleX(winSize_.width / useSize_.width);
  node->setScaleY(winSize_.height / useSize_.height);
}

void WindowInfo::BackWinSize(engine::Node* node) {
  if (!node || !sizesUsable()) return;
  node->setScaleX(useSize_.width / winSize_.width);
  node->setScaleY(useSize_.height / winSize_.height);
}

// Compares the aspect ratios: a design of 1000 x 500 and a window of 2000 x 2000 give 2 / 1 = 2.
// getChangeHeightScale gives the reciprocal, 0.5.
float WindowInfo::getChangeWidthScale() const {
  if (!sizesUsable()) return 1.0f;
  return (useSize_.width / useSize_.height) / (winSize_.width / winSize_.height);
}

float WindowInfo::getChangeHeightScale() const {
  if (!sizesUsable()) return 1.0f;
  return (useSize_.height / useSize_.width) / (winSize_.height / winSize_.width);
}

void WindowInfo::changWidthScale(engine::Node* node) {
  if (!node || !sizesUsable()) return;
  node->setScaleX(getChangeWidthScale());
}

namespace {
// The shift for a Back... mode: half the lost extent for 1 (+) and 2 (-), mode x
// (1 - s) above 10 in absolute value, none otherwise.
float modeShift(int mode, float extent, float s) {
  // The cast drops the fraction, so modes 1 and 2 shift by whole units; a mode beyond 10 is itself
  // the extent and its shift is not cut.
  if (mode == 1) return static_cast<float>(static_cast<int>(extent * (1 - s) / 2));
  if (mode == 2) return -static_cast<float>(static_cast<int>(extent * (1 - s) / 2));
  if (mode > 10 || mode < -10) return static_cast<float>(mode) * (1 - s);
  return 0.0f;
}
}  // namespace

void WindowInfo::BackWinSizeX(engine::Node* node, int mode) {
  if (!node || !sizesUsable()) return;
  // With a design of 1000 x 500 in a 2000 x 2000 window the root stretches by 2 and 4; s = 0.25 /
  // 0.5 = 0.5 brings the vertical 4 back to 2, equal to the horizontal. The shift adds to the
  // current position, so a second call moves the node again.
  float s = (useSize_.height / winSize_.height) / (useSize_.width / winSize_.width);
  node->setScaleY(s);
  node->setPositionY(node->getPositionY() + modeShift(mode, node->getContentSize().height, s));
}

void WindowInfo::BackWinSizeY(engine::Node* node, int mode) {
  if (!node || !sizesUsable()) return;
  // For the same sizes s is 2: the node widens, 1 - s is negative, and mode 1 moves it left.
  float s = (useSize_.width / winSize_.width) / (useSize_.height / winSize_.height);
  node->setScaleX(s);
  node->setPositionX(node->getPositionX() + modeShift(mode, node->getContentSize().width, s));
}

engine::Vec2 WindowInfo::getRealPos(const engine::Vec2& point) const {
  if (!sizesUsable()) return point;
  return {point.x * winSize_.width / useSize_.width, point.y * winSize_.height / useSize_.height};
}

engine::Size WindowInfo::getRealSize(const engine::Size& size) const {
  if (!sizesUsable()) return size;
  return {size.width * winSize_.width / useSize_.width, size.height * winSize_.height / useSize_.height};
}

// The design size was copied at construction, so a new store does not change it.
void WindowInfo::PreLoadScence() { new ScriptDataManager(); }
