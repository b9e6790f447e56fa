/*
 * Drains SDL's event queue and turns each event into touch, key, text or foreground calls.
 * handleEvent picks a handler by type, and the mouse and finger handlers map positions to design
 * space before they dispatch. Between events the pump remembers whether the left button is down
 * and which finger holds which touch id. The mouse keeps id 0 and fingers start at 1, so both can
 * be down at once without clashing.
 */
#include "engine/render/sdl_event_pump.h"

#include <SDL.h>

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"

namespace engine {

SdlEventPump::SdlEventPump(EventDispatcher* dispatcher) : dispatcher_(dispatcher) {
  // SDL counts the starts of a subsystem, so the destructor may only quit it when this start
  // succeeded.
  eventsStarted_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

SdlEventPump::~SdlEventPump() {
  if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

EventDispatcher* SdlEventPump::dispatcher() const {
  // Looked up on every call, so a pump built with null follows whatever dispatcher the director
  // has at that moment.
  return dispatcher_ ? dispatcher_ : Director::getInstance()->getEventDispatcher();
}

bool SdlEventPump::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
  // quit_ is never cleared, so each later pump() also returns false; events queued behind the quit
  // are still handled.
  return !quit_;
}

// With a 640x360 view and a 1280x720 design, the window point (320, 90) becomes (640, 540): x is
// doubled, and y is 720 - 180. A view side of zero or less is replaced by the design side, which
// gives a scale of 1 and avoids dividing by zero.
Vec2 SdlEventPump::windowToDesign(float x, float y) const {
  float w = viewW_ > 0 ? static_cast<float>(viewW_) : design_.width;
  float h = viewH_ > 0 ? static_cast<float>(viewH_) : design_.height;
  return Vec2(x * design_.width / w, design_.height - y * design_.height / h);
}

void SdlEventPump::setTextInputActive(bool active) {
  if (active) SDL_StartTextInput();
  else SDL_StopTextInput();
}

void SdlEventPump::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_MOUSEBUTTONDOWN: onMouseButton(event, true); break;
    case SDL_MOUSEBUTTONUP: onMouseButton(event, false); break;
    case SDL_MOUSEMOTION: onMouseMotion(event); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: onFinger(event); break;
    case SDL_KEYDOWN: onKey(event, true); break;
    case SDL_KEYUP: onKey(event, false); break;
    case SDL_TEXTINPUT:
      // Calling an empty std::function throws, so each hook is tested before use.
      if (text_.textTyped) text_.textTyped(event.text.text);
      break;
    case SDL_WINDOWEVENT: onWindow(event); break;
    default: break;
  }
}

void SdlEventPump::onMouseButton(const SDL_Event& event, bool down) {
  // A finger already arrives through onFinger; letting its made-up mouse event through would
  // report the same touch twice.
  if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
  Vec2 p = windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
  // mouseDown_ keeps began and ended in pairs: a second press without a release, or a release
  // whose press was not seen here, dispatches nothing.
  if (down && !mouseDown_) {
    mouseDown_ = true;
    dispatcher()->dispatchTouchBegan(0, p);
  } else if (!down && mouseDown_) {
    mouseDown_ = false;
    dispatcher()->dispatchTouchEnded(0, p);
  }
}

void SdlEventPump::onMouseMotion(const SDL_Event& event) {
  // Motion with the button up is hovering, and there is no touch to move.
  if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
  dispatcher()->dispatchTouchMoved(0, windowToDesign(static_cast<float>(event.motion.x),
                                                     static_cast<float>(event.motion.y)));
}

// Gives the touch id of a finger, or -1 when it is unknown and `create` is false.
int SdlEventPump::touchIdForFinger(int64_t finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The smallest id from 1 that no finger down holds.
  int id = 1;
  // Each pass checks one candidate against all held ids. With 1 and 3 held, 1 is taken and 2 is
  // free, so the new finger gets 2.
  for (bool taken = true; taken;) {
    taken = false;
    for (const auto& entry : fingers_) taken = taken || entry.second == id;
    if (taken) ++id;
  }
  fingers_[finger] = id;
  return id;
}

void SdlEventPump::onFinger(const SDL_Event& event) {
  if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
  // Finger positions are 0..1 of the window.
  Vec2 p(event.tfinger.x * design_.width, (1.0f - event.tfinger.y) * design_.height);
  // Only a finger going down may claim an id; a move or lift of an unknown finger gets -1 and is
  // dropped.
  int id = touchIdForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
  if (id < 0) return;
  if (event.type == SDL_FINGERDOWN) {
    dispatcher()->dispatchTouchBegan(id, p);
  } else if (event.type == SDL_FINGERMOTION) {
    dispatcher()->dispatchTouchMoved(id, p);
  } else {
    // Freed before the dispatch, so the id is available again while listeners run; the local copy
    // still names the touch that ended.
    fingers_.erase(event.tfinger.fingerId);
    dispatcher()->dispatchTouchEnded(id, p);
  }
}

void SdlEventPump::onKey(const SDL_Event& event, bool down) {
  SDL_Keycode sym = event.key.keysym.sym;
  // The text hooks come before the repeat test, so holding Backspace keeps deleting, while the
  // dispatcher sees one press per hold.
  if (down && sym == SDLK_BACKSPACE && text_.backspace) text_.backspace();
  if (down && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && text_.returnPressed) text_.returnPressed();
  if (event.key.repeat) return;
  KeyCode key = keyCodeFromSdl(sym);
  if (key != KeyCode::KEY_NONE) dispatcher()->dispatchKey(key, down);
}

void SdlEventPump::onWindow(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      if (foreground_) foreground_(false);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      if (foreground_) foreground_(true);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Keeps windowToDesign in step with the window after a resize.
      setViewSize(event.window.data1, event.window.data2);
      break;
    default: break;
  }
}

KeyCode keyCodeFromSdl(int32_t sdlKey) {
  // The ranges rely on KeyCode listing letters, digits and function keys in unbroken order, as SDL
  // does: SDLK_c is 2 past SDLK_a and so gives KEY_A + 2.
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (sdlKey - SDLK_a));
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (sdlKey - SDLK_0));
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_F1) + (sdlKey - SDLK_F1));
  switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::KEY_BACK;
    case SDLK_BACKSPACE: return KeyCode::KEY_BACKSPACE;
    case SDLK_TAB: return KeyCode::KEY_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::KEY_ENTER;
    case SDLK_SPACE: return KeyCode::KEY_SPACE;
    case SDLK_DELETE: return KeyCode::KEY_DELETE;
    case SDLK_MENU: return KeyCode::KEY_MENU;
    case SDLK_LEFT: return KeyCode::KEY_LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_UP: return KeyCode::KEY_UP_ARROW;
    case SDLK_DOWN: return KeyCode::KEY_DOWN_ARROW;
    case SDLK_HOME: return KeyCode::KEY_HOME;
    case SDLK_END: return KeyCode::KEY_END;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCode::KEY_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return KeyCode::KEY_CTRL;
    case SDLK_LALT:
    case SDLK_RALT: return KeyCode::KEY_ALT;
    default: return KeyCode::KEY_NONE;
  }
}

}  // namespace engine
