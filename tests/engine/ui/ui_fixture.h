// A running scene for widget tests: widgets are added to it, touches are injected
// through the director's event dispatcher and frames are stepped with a fixed dt.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/scene.h"
#include "engine/ui/widget.h"

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    step();
  }
  void TearDown() override { engine::Director::resetForTests(); }

  void step(float dt = 1.0f / 60) { engine::Director::getInstance()->step(dt); }
  engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
  void down(engine::Vec2 p, int id = 0) { dispatcher()->dispatchTouchBegan(id, p); }
  void move(engine::Vec2 p, int id = 0) { dispatcher()->dispatchTouchMoved(id, p); }
  void up(engine::Vec2 p, int id = 0) { dispatcher()->dispatchTouchEnded(id, p); }
  void tap(engine::Vec2 p) { down(p); up(p); }

  // Records the touch events of a widget as letters: b(egan) m(oved) e(nded) c(ancelled) k (click).
  void record(engine::ui::Widget* w, std::string& log) {
    w->addTouchEventListener([&log](engine::Ref*, engine::ui::TouchEventType t) { log += "bmec"[static_cast<int>(t)]; });
    w->addClickEventListener([&log](engine::Ref*) { log += 'k'; });
  }

  engine::Scene* scene = nullptr;
};
