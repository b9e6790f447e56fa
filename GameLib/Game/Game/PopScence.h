// The popups every screen and the game use to ask the player something or show a
// player: the modal confirmation box (a text, an accept button and optionally a cancel
// button, each calling back a member operation of the caller) and the player card
// (name, id, IP, position and head image). Built once from "Script/PopScence.xml";
// the scene manager stacks it above every screen, and screen changes leave it alone.
// Words: target = the object the box's actions are called on (not owned); action = a
// member operation of the target with the button-callback signature (sender, record),
// called with two nulls. The box keeps its target and actions until the next question.
// Limits: main thread only; one question at a time (a new one replaces an open one).
// Depends on WidgetFun, WidgetManager, WidgetScenceXMLparse, ImagicDownManager, DUBO.
#pragma once

#include <string>
#include <type_traits>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

class PopScence : public engine::Node, public DuboSingleton<PopScence> {
 public:
  using PopAction = void (engine::Ref::*)(engine::Node*, WidgetUserInfo*);

  PopScence();
  ~PopScence() override;

  // Accept and cancel buttons; an empty cancel action only closes the box.
  void showAccessPlane(const std::string& kText, engine::Ref* pTarget, PopAction pAccess, PopAction pCancel);
  // The accept button alone.
  void showAccessPlane(const std::string& kText, engine::Ref* pTarget, PopAction pAccess);
  // The same for a target of any class derived from the engine's object (T is taken
  // from the target, so either action may be null).
  template <class T>
  using TargetAction = std::common_type_t<void (T::*)(engine::Node*, WidgetUserInfo*)>;
  template <class T>
  void showAccessPlane(const std::string& kText, T* pTarget, TargetAction<T> pAccess, TargetAction<T> pCancel) {
    showAccessPlane(kText, static_cast<engine::Ref*>(pTarget), static_cast<PopAction>(pAccess),
                    static_cast<PopAction>(pCancel));
  }
  template <class T>
  void showAccessPlane(const std::string& kText, T* pTarget, TargetAction<T> pAccess) {
    showAccessPlane(kText, static_cast<engine::Ref*>(pTarget), static_cast<PopAction>(pAccess));
  }
  // Hides the box and the card at once (no closing action).
  void HideAll();

  void Button_PopAccess(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_PopCancel(engine::Node* pSender, WidgetUserInfo* pUserInfo);

  // The player card. The position "a:b:c" is shown as "c"; an empty one as "GpsEmpty".
  void showIPInfo(const std::string& kName, const std::string& kID, const std::string& kIP,
                  const std::string& kHeadHttp, const std::string& kGps);
  // The card without touching its position text.
  void showIPInfo(const std::string& kName, const std::string& kID, const std::string& kIP,
                  const std::string& kHeadHttp);

  // What the card shows for a position text.
  static std::string shownPosition(const std::string& kGps);

 private:
  void closeAndCall(PopAction pAction);

  engine::Ref* m_pTarget = nullptr;
  PopAction m_pAccessAction = nullptr;
  PopAction m_pCancelAction = nullptr;
};
