// Turns SDL input into engine events, once per frame (pump()). The left mouse button is
// touch 0; SDL finger events are further touches with small ids from 1 (mouse events
// SDL makes up from fingers, and the reverse, are ignored). Escape and the device back
// key are KEY_BACK; Backspace is KEY_BACKSPACE. Touches and keys go into the core's
// EventDispatcher. Typed text, Backspace and Return also go to the text hooks, which
// the host connects to the edit boxes' text input. Window coordinates are mapped to
// design space (y up) by the view size.
// Depends on SDL2 (events only) and engine/core events.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/key_code.h"

union SDL_Event;

namespace engine {

class EventDispatcher;

struct TextInputHooks {
  std::function<void(const std::string& utf8)> textTyped;
  std::function<void()> backspace;
  std::function<void()> returnPressed;
};

class SdlEventPump {
 public:
  // Null dispatcher: the director's.
  explicit SdlEventPump(EventDispatcher* dispatcher = nullptr);
  ~SdlEventPump();

  // Handles every waiting SDL event; false once the user asked to quit.
  bool pump();
  // One event (pump() calls it; tests feed made-up events).
  void handleEvent(const SDL_Event& event);
  bool quitRequested() const { return quit_; }

  // Window size in window coordinates (mouse events) and the design size they map to.
  void setViewSize(int width, int height) { viewW_ = width; viewH_ = height; }
  void setDesignSize(const Size& size) { design_ = size; }
  Vec2 windowToDesign(float x, float y) const;

  void setTextInputHooks(TextInputHooks hooks) { text_ = std::move(hooks); }
  // Starts or stops the system's text input (the host calls it when an edit box takes
  // or drops the focus).
  void setTextInputActive(bool active);
  // Told false when the window is minimised or hidden, true when it comes back.
  void setForegroundHook(std::function<void(bool foreground)> hook) { foreground_ = std::move(hook); }

 private:
  EventDispatcher* dispatcher() const;
  void onMouseButton(const SDL_Event& event, bool down);
  void onMouseMotion(const SDL_Event& event);
  void onFinger(const SDL_Event& event);
  void onKey(const SDL_Event& event, bool down);
  void onWindow(const SDL_Event& event);
  int touchIdForFinger(int64_t finger, bool create);

  EventDispatcher* dispatcher_;
  bool eventsStarted_ = false;
  bool quit_ = false;
  bool mouseDown_ = false;
  int viewW_ = 1280, viewH_ = 720;
  Size design_{1280, 720};
  std::map<int64_t, int> fingers_;
  TextInputHooks text_;
  std::function<void(bool)> foreground_;
};

// The engine key for an SDL key code (KEY_NONE when there is none).
KeyCode keyCodeFromSdl(int32_t sdlKey);

}  // namespace engine
