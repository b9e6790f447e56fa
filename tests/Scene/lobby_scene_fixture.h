// Test helper of the lobby screens: the services fixture (popups and notices on a
// running scene, the seeded fixture player, a fresh UserInfo), plus pressing buttons
// by widget name as a tap would (the button's callbacks, then its action bindings),
// finding a button among same-named ones by a user value, and the screen under test
// stacked on the scene. Frames are stepped by the test.
#pragma once

#include <string>

#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "tests/GameLib/Game/Game/services_fixture.h"

namespace lobbytest {

// The first widget of that name below `root` (depth first) whose user value `key`
// is `value`; any widget of that name with an empty key.
inline engine::Node* findWidget(engine::Node* root, const std::string& name, const std::string& key = "",
                                const std::string& value = "") {
  if (!root) return nullptr;
  auto* info = dynamic_cast<WidgetUserInfo*>(root->getUserObject());
  if (info && info->kName == name &&
      (key.empty() || WidgetFun::getUserInfoValue(info, key) == value)) {
    return root;
  }
  for (engine::Node* child : root->getChildren()) {
    if (engine::Node* found = findWidget(child, name, key, value)) return found;
  }
  return nullptr;
}

class LobbySceneTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    user = freshUserInfo();
  }

  // The seeded server, with a UserInfo whose missions reach it.
  void startServer() {
    ServicesTest::startServer();
    user = freshUserInfo();
  }

  // Presses the widget as a release of a tap does; false when it is missing.
  bool press(engine::Node* widget) {
    if (!widget) return false;
    WidgetManager::Instance()->ButtonRelease(widget);
    return true;
  }
  bool press(engine::Node* root, const std::string& name, const std::string& key = "",
             const std::string& value = "") {
    return press(findWidget(root, name, key, value));
  }
  // A keypad: one press per character, by the keys' "Idex" values.
  void type(engine::Node* root, const std::string& keyName, const std::string& digits) {
    for (char c : digits) EXPECT_TRUE(press(root, keyName, "Idex", std::string(1, c))) << keyName << " " << c;
  }
  bool shown(engine::Node* root, const std::string& name) {
    engine::Node* widget = WidgetFun::getChildWidget(root, name);
    for (engine::Node* n = widget; n && n != root; n = n->getParent()) {
      if (!n->isVisible()) return false;
    }
    return widget && root->isVisible();
  }
  // Adds a screen to the running scene; the scene owns it from then on.
  template <class T>
  T* addScreen(T* screen) {
    EXPECT_NE(screen, nullptr);
    if (screen) scene->addChild(screen);
    return screen;
  }

  UserInfo* user = nullptr;
};

}  // namespace lobbytest
