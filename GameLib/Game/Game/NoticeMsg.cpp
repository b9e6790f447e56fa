/*
 * Shows short messages by running timed action sequences on widgets that the constructor loads
 * from the XML, so every later call finds its nodes by name below this object. The ByScript forms
 * only look the text up and pass it on. Each show call stops the node's running actions before
 * starting its own, so two sequences never compete for one node.
 */
#include "GameLib/Game/Game/NoticeMsg.h"

#include "GameLib/Game/Widget/TimedVisibleAction.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "engine/core/actions.h"

NoticeMsg::NoticeMsg() { WidgetScenceXMLparse("Script/NoticeMsg.xml", this); }

void NoticeMsg::ShowNoticeAction(engine::Node* pNode) {
  if (!KIV_CHECK(pNode != nullptr, "ShowNoticeAction")) return;
  pNode->setVisible(true);
  pNode->stopAllActions();
  pNode->runAction(engine::Sequence::create(engine::FadeIn::create(kFadeSeconds), engine::DelayTime::create(kStaySeconds),
                                            engine::FadeOut::create(kFadeSeconds), engine::Hide::create(), nullptr));
}

void NoticeMsg::ShowNoticeMsg(const std::string& kText) {
  WidgetFun::setText(this, "NoticeMsg1", kText);
  WidgetFun::setText(this, "NoticeMsg2", kText);
  // Background and texts are separate nodes, each with its own sequence; starting them in one call
  // keeps them in step.
  for (const char* name : {"NoticeMsgBack", "NoticeMsg1", "NoticeMsg2"}) {
    ShowNoticeAction(WidgetFun::getChildWidget(this, name));
  }
}

void NoticeMsg::ShowNoticeMsgByScript(const std::string& kKey) { ShowNoticeMsg(utility::getScriptString(kKey)); }

void NoticeMsg::ShowTopMsg(const std::string& kText) {
  engine::Node* bar = WidgetFun::getChildWidget(this, "TopNoticeMsgBack");
  if (!KIV_CHECK(bar != nullptr, "ShowTopMsg TopNoticeMsgBack")) return;
  bar->setVisible(true);
  float h = bar->getContentSize().height;
  WidgetFun::setText(bar, "TopMsg", kText);
  bar->stopAllActions();
  // Both targets are absolute: a bar of height 60 goes to y = -60 and back to 0, even if a new
  // message catches it halfway.
  bar->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, engine::Vec2(0, -h)),
                                          engine::DelayTime::create(kStaySeconds),
                                          engine::MoveTo::create(kMoveSeconds, engine::Vec2(0, 0)),
                                          engine::Hide::create(), nullptr));
}

void NoticeMsg::ShowTopMsgByScript(const std::string& kKey) { ShowTopMsg(utility::getScriptString(kKey)); }

void NoticeMsg::showWait(float fSeconds) {
  engine::Node* wait = WidgetFun::getChildWidget(this, "WaitePlane");
  if (!KIV_CHECK(wait != nullptr, "showWait WaitePlane")) return;
  wait->setVisible(true);
  // Drops the earlier timer, which could otherwise end a longer new wait too soon.
  wait->stopAllActions();
  wait->runAction(TimedVisibleAction::create(fSeconds, false));
}
