// Screen adaptation: the design size the screens are authored for (script values
// "UseWidth" and "UseHeight"), the engine's window size in points (both read once,
// at construction) and a free "show size". Root nodes are stretched so that the
// design space fills the window exactly; the Back... operations undo the stretch of
// one axis for a node inside a stretched root.
// Limits: main thread only; a zero design or window size cannot give a scale, so the
// scaling calls then report a failed assertion and leave the node unchanged.
// Depends on engine/core (Director, Node), ScriptData, DuboSingleton.
#pragma once

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "engine/core/geometry.h"

namespace engine {
class Node;
}

class WindowInfo : public DuboSingleton<WindowInfo> {
 public:
  WindowInfo();

  // Scale so the design space fills the window (non-uniform).
  void changWinSize(engine::Node* node);
  // The inverse stretch.
  void BackWinSize(engine::Node* node);
  float getChangeWidthScale() const;
  float getChangeHeightScale() const;
  void changWidthScale(engine::Node* node);
  // Undoes the vertical stretch; mode 1 moves the node up by half the height it
  // lost, mode 2 down, |mode| > 10 moves it up by mode x (1 - s).
  void BackWinSizeX(engine::Node* node, int mode);
  // The horizontal counterpart: mode 1 moves right by half the width lost, mode 2
  // left, |mode| > 10 right by mode x (1 - s).
  void BackWinSizeY(engine::Node* node, int mode);

  engine::Vec2 getRealPos(const engine::Vec2& point) const;
  engine::Size getRealSize(const engine::Size& size) const;

  engine::Size getUseSize() const { return useSize_; }
  engine::Size getWinSize() const { return winSize_; }
  engine::Size getShowSize() const { return showSize_; }
  void setShowSize(const engine::Size& size) { showSize_ = size; }
  engine::Vec2 getCenter() const { return {useSize_.width / 2, useSize_.height / 2}; }

  // Makes a fresh, empty value store current.
  void PreLoadScence();
  void delScence() {}

 private:
  bool sizesUsable() const;

  engine::Size useSize_;
  engine::Size showSize_;
  engine::Size winSize_;
};
