// The automatic player of the local seat (the desktop host's auto-play option): while
// switched on, it answers the table as a person would and through the same paths, by
// touches on the screen: it taps "continue" on the settlement and "ready" on the free
// state, cancels trustee, takes a win when offered (else the first kong choice, else
// passes), and plays its newest card with two taps (lift, then play). It thinks for
// a moment before each touch so the table's own animations run as usual.
// Limits: main thread only; one decision per think time (at most one a frame); the
// switch and the think time are process-wide.
// Depends on ZelmoGameScence, WidgetFun, the engine's event dispatcher.
#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

class ZelmoGameScence;

class ZelmoAutoPlay : public engine::Node {
 public:
  static constexpr float kThinkTime = 0.4f;

  static ZelmoAutoPlay* create(ZelmoGameScence* pScence);
  static void setEnabled(bool bEnabled);
  static bool isEnabled();
  // The pause before each touch, engine seconds (kThinkTime unless set; 0: a touch
  // every frame, for benchmarks). Process-wide, like the switch.
  static void setThinkTime(float seconds);

  bool init() override;
  void update(float dt) override;
  // One decision now; true when it touched something.
  bool decide();

 private:
  // Taps the centre of a visible widget of the table; false when it is not showing.
  bool tapWidget(const std::string& kName);
  void tapAt(const engine::Vec2& kWorld);

  ZelmoGameScence* m_pScence = nullptr;  // the parent, not retained
  float m_fWait = 0.0f;
};
