/*
 * Feeds hand-made SDL events to the pump and records what comes out. Mouse, finger and key events
 * travel through the Director's dispatcher to listeners on a layer, which append to two lists;
 * typed text, backspace and return also reach hooks set on the pump. Positions arrive in design
 * space, 1280 x 720 with y going up. The Director is global, so it is reset before and after each
 * test.
 */
#include "engine/render/sdl_event_pump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/event_listener.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// A full-window layer that records what reaches it.
class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::resetForTests();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // One step is run before the layer is added, so the events meet a scene that is already
    // running.
    Director::getInstance()->step(0.016f);
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto* touches = EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<Touch*>& t, Event*) { record("began", t); };
    touches->onTouchesMoved = [this](const std::vector<Touch*>& t, Event*) { record("moved", t); };
    touches->onTouchesEnded = [this](const std::vector<Touch*>& t, Event*) { record("ended", t); };
    events()->addEventListenerWithSceneGraphPriority(touches, layer);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode k, Event*) { released.push_back(k); };
    events()->addEventListenerWithSceneGraphPriority(keys, layer);
  }
  void TearDown() override { Director::resetForTests(); }
  EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }
  void record(const char* phase, const std::vector<Touch*>& t) {
    // Values are copied out of the touch, so a later move of the same touch cannot change an
    // earlier record.
    for (Touch* touch : t) seen.push_back({phase, touch->getId(), touch->getLocation()});
  }
  static SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL keeps motion and button data in different members of a union, so the type decides which
    // one is filled.
    if (type == SDL_MOUSEMOTION) { e.motion.x = x; e.motion.y = y; }
    else { e.button.button = SDL_BUTTON_LEFT; e.button.x = x; e.button.y = y; }
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
  }
  struct Seen { std::string phase; int id; Vec2 at; };
  Scene* scene = nullptr;
  std::vector<Seen> seen;
  std::vector<KeyCode> released;
};

TEST_F(EventPumpTest, MouseIsTouchZeroInDesignSpaceWithYUp) {
  SdlEventPump pump;
  pump.setViewSize(640, 360);  // a window at half the design size
  pump.handleEvent(mouse(SDL_MOUSEMOTION, 10, 10));  // no button: nothing
  // The scale is 1280 / 640 = 2. So x is 100 * 2 = 200, and y is 720 - 60 * 2 = 600.
  pump.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
  pump.handleEvent(mouse(SDL_MOUSEMOTION, 110, 60));
  pump.handleEvent(mouse(SDL_MOUSEBUTTONUP, 120, 60));
  // Three records for four events: the motion before the button press left none.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].phase, "began");
  EXPECT_EQ(seen[0].id, 0);
  EXPECT_FLOAT_EQ(seen[0].at.x, 200);
  EXPECT_FLOAT_EQ(seen[0].at.y, 600);
  EXPECT_EQ(seen[1].phase, "moved");
  EXPECT_EQ(seen[2].phase, "ended");
  EXPECT_FLOAT_EQ(seen[2].at.x, 240);
}

TEST_F(EventPumpTest, FingersAreFurtherTouchesWithSmallIds) {
  SdlEventPump pump;
  // SDL gives finger positions as fractions of the window from the top left, so no view size is
  // needed here.
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  // This lands at x = 0.5 * 1280 = 640 and y = 720 - 0.25 * 720 = 540.
  pump.handleEvent(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
  // Large SDL finger ids are mapped to small ones in order of arrival, starting at 1 because 0
  // belongs to the mouse.
  pump.handleEvent(finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
  pump.handleEvent(finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
  pump.handleEvent(finger(SDL_FINGERMOTION, 555, 0.5f, 0.5f));  // unknown finger: ignored
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].id, 1);
  EXPECT_FLOAT_EQ(seen[0].at.x, 640);
  EXPECT_FLOAT_EQ(seen[0].at.y, 540);
  EXPECT_EQ(seen[1].id, 2);
  EXPECT_EQ(seen[2].phase, "ended");
  // The lifted finger reports the id it was given on touching down, even though another finger
  // came after it.
  EXPECT_EQ(seen[2].id, 1);
}

TEST_F(EventPumpTest, KeysAndTextGoToTheDispatcherAndTheTextHooks) {
  SdlEventPump pump;
  std::string typed;
  int backspaces = 0, returns = 0;
  // The hooks are filled by position: text, backspace, return.
  pump.setTextInputHooks({[&](const std::string& s) { typed += s; }, [&] { ++backspaces; }, [&] { ++returns; }});
  // Escape arrives as the back key. Each key is pressed and released once, and the counts of 1
  // below show that a hook does not fire on both.
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_RETURN}) {
    pump.handleEvent(key(SDL_KEYDOWN, sym));
    pump.handleEvent(key(SDL_KEYUP, sym));
  }
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event holds a fixed-size UTF-8 buffer, so the copy is bounded. One event may carry several
  // characters, of several bytes each.
  SDL_strlcpy(text.text.text, "中a", sizeof(text.text.text));
  pump.handleEvent(text);
  EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::KEY_BACK, KeyCode::KEY_BACKSPACE, KeyCode::KEY_ENTER}));
  EXPECT_EQ(typed, "中a");
  EXPECT_EQ(backspaces, 1);
  EXPECT_EQ(returns, 1);
}

TEST_F(EventPumpTest, QuitEventEndsThePump) {
  SdlEventPump pump;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Unlike handleEvent(), pump() takes its events from SDL's own queue, so this one has to be
  // pushed there first.
  SDL_PushEvent(&quit);
  EXPECT_FALSE(pump.pump());
  EXPECT_TRUE(pump.quitRequested());
}

}  // namespace
}  // namespace engine
