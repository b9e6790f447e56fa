// The transient messages to the player, above every screen: the centred notice (fades
// in, stays, fades out: 4 s in all), the top bar (slides down by its own height, stays
// 3 s, slides back) and the timed wait indicator. Built once from "Script/NoticeMsg.xml";
// a new message replaces the one showing and restarts its sequence from where it is.
// Texts are shown as given; the ByScript forms look a script text up first and may
// fill its "#" places. Limits: main thread only. Depends on WidgetFun, ScriptText,
// TimedVisibleAction and the engine's actions.
#pragma once

#include <string>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "engine/core/node.h"

class NoticeMsg : public engine::Node, public DuboSingleton<NoticeMsg> {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kStaySeconds = 3.0f;
  static constexpr float kMoveSeconds = 0.5f;

  NoticeMsg();

  void ShowNoticeMsg(const std::string& kText);
  void ShowNoticeMsgByScript(const std::string& kKey);
  void ShowTopMsg(const std::string& kText);
  void ShowTopMsgByScript(const std::string& kKey);
  template <class A>
  void ShowTopMsgByScript(const std::string& kKey, const A& a) {
    ShowTopMsg(utility::getScriptReplaceValue(kKey, a));
  }
  template <class A, class B>
  void ShowTopMsgByScript(const std::string& kKey, const A& a, const B& b) {
    ShowTopMsg(utility::getScriptReplaceValue(kKey, a, b));
  }
  void showWait(float fSeconds);

  // Visible, then fade in, stay, fade out and hide.
  static void ShowNoticeAction(engine::Node* pNode);
};
