// The table's touch layer: takes single touches (swallowing them) and forwards the first
// finger's (touch id 0) began, moved and ended to the table scene, and only while the
// layer and all its ancestors are visible. The scene decides what a touch does.
// Depends on engine/core (Layer), ZelmoGameScence.
#pragma once

#include "engine/core/scene.h"

class ZelmoGameScence;

class ZelmoTouchScence : public engine::Layer {
 public:
  static ZelmoTouchScence* create(ZelmoGameScence* pScence);
  bool init() override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  bool forwards(engine::Touch* touch) const;

  ZelmoGameScence* m_pScence = nullptr;  // the parent, not retained
};
