// Shared fixture of the engine core tests: a fresh director with a running scene,
// stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/scene.h"

namespace engine {

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::resetForTests();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
  }
  void TearDown() override { Director::resetForTests(); }

  static void frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) Director::getInstance()->step(dt);
  }
  // A node added to the running scene.
  Node* addNode(Node* parent = nullptr) {
    Node* n = Node::create();
    (parent ? parent : scene)->addChild(n);
    return n;
  }

  Scene* scene = nullptr;
};

}  // namespace engine
