/*
 * Prepares everything the lobby needs and then either builds it or shows a single test scene. init
 * fills the script value store and loads the skins. The first frame's update then creates the
 * scene manager, whose screens read those values. The order within init matters: values set by the
 * host go into the store before the value files are read. A non-empty "UITest" value turns the
 * lobby off and leads to the viewer, whose two buttons find their nodes again by tag.
 */
#include "Scene/KivGame.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptXMLparse.h"
#include "GameLib/Game/Script/WindowInfo.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/Game/Widget/WidgetSkinXMLparse.h"
#include "Scene/KivScenceManager.h"
#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "engine/render/menu.h"
#include "engine/render/menu_item.h"
#include "engine/render/sprite.h"
#include "engine/ui/text_input.h"

namespace {

const char* kSkinFile = "Script/KivWidgetSkin.xml";
const char* kValueFiles[] = {"Script/KivScriptValue.xml", "Script/KivScriptValueStr.xml",
                             "Script/KivScriptValueSame.xml"};

// The desktop host may name the UI-test scene on its command line; that choice is put
// in the value store before the value files are read, so it wins over their entry.
void applyHostUITest() {
  const engine::Settings& settings = engine::Settings::instance();
  if (settings.has("UITest")) ScriptDataManager::setValue<std::string>("UITest", settings.get("UITest"));
}

// The login server's port is a deployment setting ("LoginPort") when one is given; it
// is put in the value store before the value files, so it wins over their "Port".
void applyLoginPort() {
  const engine::Settings& settings = engine::Settings::instance();
  // An empty setting counts as not given, so the port from the value files stays in force.
  if (settings.has("LoginPort") && !settings.get("LoginPort").empty())
    ScriptDataManager::setValue<int>("Port", settings.getInt("LoginPort"));
}

// Looked up again on every call, so a caller sees the value of the latest file read; update keeps
// its own copy instead.
std::string readUITest() { return ScriptData<std::string>("UITest").Value(); }

}  // namespace

// Creating the layer runs its init, so by the time this returns the address, values and skins are
// loaded. If either object fails the result is null, and the application delegate ends start-up on
// that.
engine::Scene* KivGame::scene() {
  engine::Scene* scene = engine::Scene::create();
  KivGame* layer = KivGame::create();
  if (!scene || !layer) return nullptr;
  scene->addChild(layer);
  return scene;
}

KivGame* KivGame::create() { return engine::createWith<KivGame>(); }

bool KivGame::init() {
  if (!engine::Layer::init()) return false;
  // The missions of the home and record screens read "address" and "Port" in their constructors,
  // so both must be stored before update builds those screens.
  publishLoginAddress();
  // The parser does its work in its constructor; the local object is not used afterwards. The same
  // holds for the value and scene parsers below.
  WidgetSkinXMLparse skins(kSkinFile);
  applyHostUITest();
  applyLoginPort();
  readValueFiles();
  // From here on the engine calls update once a frame, and that call is what builds the lobby.
  scheduleUpdate();
  setTouchMode(engine::TouchMode::AllAtOnce);
  setTouchEnabled(true);
  setKeyboardEnabled(true);
  DuboSingleton<WindowInfo>::Instance();
  std::string uiTest = readUITest();
  if (!uiTest.empty()) {
    enterUITestMode(uiTest);
  } else {
    engine::Node* background = engine::Node::create();
    engine::Sprite* sprite = engine::Sprite::create("loginBg.png");
    // A missing picture is tolerated: the empty background node is still added and sized.
    if (sprite) {
      sprite->setPosition(640, 360);
      background->addChild(sprite);
    }
    addChild(background);
    DuboSingleton<WindowInfo>::Instance()->changWinSize(background);
  }
  return true;
}

void KivGame::publishLoginAddress() {
  std::string host = engine::Settings::instance().get("LoginHost");
  char text[16] = {0};
  addrinfo hints;
  std::memset(&hints, 0, sizeof hints);
  // Restricting the answers to IPv4 is what makes the cast to sockaddr_in in the loop below valid.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* answer = nullptr;
  if (!host.empty() && getaddrinfo(host.c_str(), nullptr, &hints, &answer) == 0) {
    // Every address is written in turn into the one buffer: the last one wins.
    for (addrinfo* a = answer; a; a = a->ai_next) {
      const sockaddr_in* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
      inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    }
    freeaddrinfo(answer);
  }
  ScriptDataManager::setValue<std::string>("address", text);
}

// Reads the files in the order of kValueFiles. Values that must win over a file entry have to be
// in the store before this runs.
void KivGame::readValueFiles() {
  for (const char* file : kValueFiles) ScriptXMLparse reader(file);
}

// Builds the lobby on the first frame after init. Later frames find the scene manager's singleton
// and return at once. The test scene's name is read a single time, at the first call, so a reload
// that changes "UITest" does not start the lobby in a running viewer.
void KivGame::update(float) {
  static const std::string uiTest = readUITest();
  if (!uiTest.empty()) return;
  if (DuboSingleton<KivScenceManager>::pInstance()) return;
  // Builds every lobby screen and shows the logon screen; lives for the process.
  KivScenceManager* manager = new KivScenceManager(this);
  DuboSingleton<WindowInfo>::Instance()->changWinSize(manager->getRootNode());
}

void KivGame::onKeyReleased(engine::KeyCode key, engine::Event*) {
  if (key != engine::KeyCode::KEY_BACK && key != engine::KeyCode::KEY_BACKSPACE) return;
  // A backspace while an edit box is being typed into deletes a character there; it is
  // not the back key.
  if (key == engine::KeyCode::KEY_BACKSPACE && engine::ui::TextInput::instance().isActive()) return;
  // The manager does not exist before the first update or in the UI-test viewer; a back key is
  // ignored then.
  if (KivScenceManager* manager = DuboSingleton<KivScenceManager>::pInstance()) manager->BackKey();
}

void KivGame::ExitGame() { engine::Director::getInstance()->end(); }

// Sets up the viewer as two siblings under this layer: the button menu at depth 2 and the test
// root at the default depth 0. The overlay lives inside the test root, so the buttons stay above
// it and can still be pressed.
void KivGame::enterUITestMode(const std::string& sceneFile) {
  auto* reload = engine::MenuItemImage::create("progress_y.png", "progress_n.png",
                                               [this](engine::Ref* sender) { reLoad(sender); });
  auto* mask = engine::MenuItemImage::create("progress_y.png", "progress_n.png",
                                             [this](engine::Ref* sender) { reMask(sender); });
  engine::Menu* menu = engine::Menu::create();
  // If its pictures cannot be loaded a button is simply left out, and the viewer still opens.
  if (reload) {
    reload->setPosition(80, 150);
    menu->addChild(reload);
  }
  if (mask) {
    mask->setPosition(80, 70);
    menu->addChild(mask);
  }
  // With the menu at the origin, the item positions above are plain layer coordinates.
  menu->setPosition(0, 0);
  addChild(menu, 2);

  engine::Node* testRoot = engine::Node::create();
  addChild(testRoot);
  // reLoad and reMask fetch this node by its tag; without it both would find nothing to work on.
  testRoot->setTag(kTestRootTag);
  DuboSingleton<WidgetManager>::Instance();
  WidgetScenceXMLparse scene(sceneFile, testRoot);
  DuboSingleton<WindowInfo>::Instance()->changWinSize(testRoot);
  addOverlay(testRoot);
}

// Adds the overlay picture above the test scene's widgets. If the picture is missing there is no
// tagged node, and reMask then does nothing.
void KivGame::addOverlay(engine::Node* testRoot) {
  engine::Sprite* overlay = engine::Sprite::create("Point.png");
  if (!overlay) return;
  overlay->setPosition(640, 360);
  // The mask keeps the low eight bits so that the script value fits the opacity byte: 128 stays
  // 128, while 300 becomes 44.
  overlay->setOpacity(static_cast<uint8_t>(ScriptData<int>("UITestMaskAple").Value() & 0xFF));
  testRoot->addChild(overlay, 2);
  overlay->setTag(kTestOverlayTag);
}

// Repeats the loading steps of init on an emptied store, host choices before files, so the same
// values win as at start-up. The scene name is read after the files, so an edited "UITest" entry
// opens the newly named scene.
void KivGame::reLoad(engine::Ref*) {
  ScriptDataManager::clear();
  applyHostUITest();
  applyLoginPort();
  readValueFiles();
  std::string uiTest = readUITest();
  // The old skins are dropped before the file is read again, and the scene is built after that, so
  // its widgets use the new skins.
  DuboSingleton<WidgetManager>::Instance()->clearWidgetSkin();
  WidgetSkinXMLparse skins(kSkinFile);
  engine::Node* testRoot = getChildByTag(kTestRootTag);
  if (!testRoot) return;
  // This removes the overlay together with the old widgets, which is why it is added again below.
  // The button menu is a child of the layer and survives, including the button whose handler is
  // running.
  testRoot->removeAllChildren();
  WidgetScenceXMLparse scene(uiTest, testRoot);
  addOverlay(testRoot);
  // The user value "Aple" on this layer outlives the rebuilt nodes and carries the overlay switch
  // across a reload: empty means hidden.
  if (WidgetFun::getWidgetUserInfo(this, "Aple").empty()) {
    if (engine::Node* overlay = testRoot->getChildByTag(kTestOverlayTag)) overlay->setOpacity(0);
  }
}

// Toggles the overlay through its opacity and records the state in "Aple". With an empty value a
// press applies the scripted opacity and stores "1"; the next press sets opacity 0 and empties it
// again.
void KivGame::reMask(engine::Ref*) {
  engine::Node* testRoot = getChildByTag(kTestRootTag);
  engine::Node* overlay = testRoot ? testRoot->getChildByTag(kTestOverlayTag) : nullptr;
  if (!overlay) return;
  if (WidgetFun::getWidgetUserInfo(this, "Aple").empty()) {
    overlay->setOpacity(static_cast<uint8_t>(ScriptData<int>("UITestMaskAple").Value() & 0xFF));
    WidgetFun::setWidgetUserInfo(this, "Aple", "1");
  } else {
    WidgetFun::setWidgetUserInfo(this, "Aple", "");
    overlay->setOpacity(0);
  }
}
