// The root layer of the shell. At start-up it publishes the login server's address as
// the script value "address", reads the skin file and the three value files, and either
// shows the logon background (the lobby is built on top of it) or, when the script value
// "UITest" names a scene file, enters the UI-test viewer: that one scene with a reload
// button (re-reads values, skins and the scene without restarting) and an alignment
// overlay button.
#pragma once

#include "engine/core/scene.h"

class KivGame : public engine::Layer {
 public:
  // Tags of the UI-test viewer's nodes.
  static const int kTestRootTag = 10000;
  static const int kTestOverlayTag = 11000;

  static engine::Scene* scene();
  static KivGame* create();

  bool init() override;
  void update(float dt) override;
  void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }

  // Ends the engine's main loop.
  void ExitGame();
  // UI-test buttons.
  void reLoad(engine::Ref* sender);
  void reMask(engine::Ref* sender);

 private:
  void publishLoginAddress();
  void readValueFiles();
  void enterUITestMode(const std::string& sceneFile);
  void addOverlay(engine::Node* testRoot);
};
