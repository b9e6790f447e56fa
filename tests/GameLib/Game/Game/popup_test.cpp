// The popups and notices with the director stepped frame by frame: the confirmation
// box's buttons and actions, the player card's texts and head image, the centred
// notice and the top bar restarted while showing, the wait indicator and the gold
// effect.
#include <string>
#include <vector>

#include "GameLib/GameNet/ImagicDownManager.h"
#include "engine/core/log_capture.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "popup_fixture.h"

namespace {

// A caller of the confirmation box.
struct Asker : engine::Ref {
  // Adds "!" when either argument is not null, so comparing with a plain "yes" or "no" also proves
  // that both arguments were null.
  void onYes(engine::Node* sender, WidgetUserInfo* info) { calls.push_back(std::string("yes") + (sender || info ? "!" : "")); }
  void onNo(engine::Node* sender, WidgetUserInfo* info) { calls.push_back(std::string("no") + (sender || info ? "!" : "")); }
  std::vector<std::string> calls;
};

// A null node counts as not visible, so a widget that was not found reads the same as a hidden
// one.
bool visible(engine::Node* node) { return node && node->isVisible(); }

// The number of arguments picks the button group, not the value of the cancel action: a null
// fourth argument still gives two buttons. The second question is asked while the first box is
// open, so the groups must also be switched back.
TEST_F(PopupFixture, ThreeArgumentsShowTheAcceptButtonAloneFourShowBoth) {
  Asker asker;
  pop->showAccessPlane("退出游戏？", &asker, &Asker::onYes);
  run(0.3f);
  EXPECT_TRUE(visible(popWidget("AccessPlane")));
  EXPECT_TRUE(visible(popWidget("ACPlane1")));
  EXPECT_FALSE(visible(popWidget("ACPlane2")));
  EXPECT_EQ(WidgetFun::getText(pop, "AccessTxt"), "退出游戏？");
  // Full opacity shows that any fade-in is over within 0.3 s.
  EXPECT_EQ(popWidget("AccessPlane")->getOpacity(), 255);

  pop->showAccessPlane("解散房间？", &asker, &Asker::onYes, nullptr);
  run(0.3f);
  EXPECT_FALSE(visible(popWidget("ACPlane1")));
  EXPECT_TRUE(visible(popWidget("ACPlane2"))) << "both buttons even with an empty cancel action";
  EXPECT_EQ(WidgetFun::getText(pop, "AccessTxt"), "解散房间？");
}

TEST_F(PopupFixture, TappingAcceptCallsTheTargetAndClosesTheBox) {
  Asker asker;
  pop->showAccessPlane("q", &asker, &Asker::onYes, &Asker::onNo);
  run(0.3f);
  tap({500, 250});  // the accept button of the two-button group
  EXPECT_EQ(asker.calls, (std::vector<std::string>{"yes"})) << "called with a null sender and record";
  run(0.3f);
  EXPECT_FALSE(visible(popWidget("AccessPlane")));
  // The target and actions stay until the next question.
  WidgetManager::callButtonCB("Button_PopCancel", nullptr, nullptr);
  // The button's callback is invoked directly here, because the closed box can no longer be
  // tapped.
  EXPECT_EQ(asker.calls, (std::vector<std::string>{"yes", "no"}));
}

TEST_F(PopupFixture, EitherButtonClosesTheBoxEvenWithoutAnAction) {
  const char* buttons[] = {"Button_PopAccess", "Button_PopCancel"};
  for (const char* button : buttons) {
    Asker asker;
    // The target is valid but both actions are null, so the button has nothing to call and must
    // still close the box.
    pop->showAccessPlane("q", &asker, nullptr, nullptr);
    run(0.3f);
    WidgetManager::callButtonCB(button, nullptr, nullptr);
    run(0.3f);
    EXPECT_FALSE(visible(popWidget("AccessPlane"))) << button;
    EXPECT_TRUE(asker.calls.empty()) << button;
  }
  // The casts give the bare nulls the types of a target and of an action.
  pop->showAccessPlane("q", static_cast<engine::Ref*>(nullptr), static_cast<PopScence::PopAction>(nullptr));
  run(0.3f);
  WidgetManager::callButtonCB("Button_PopAccess", nullptr, nullptr);
  run(0.3f);
  EXPECT_FALSE(visible(popWidget("AccessPlane"))) << "a null target only closes the box";
}

// The second question arrives 0.1 s after the first, while the box may still be opening. Its
// accept action is onNo on purpose: "no" in the second asker's list can come only from the new
// target together with the new action.
TEST_F(PopupFixture, ANewQuestionReplacesTheOpenOne) {
  Asker first, second;
  pop->showAccessPlane("first", &first, &Asker::onYes, &Asker::onNo);
  run(0.1f);
  pop->showAccessPlane("second", &second, &Asker::onNo);
  run(0.3f);
  WidgetManager::callButtonCB("Button_PopAccess", nullptr, nullptr);
  EXPECT_TRUE(first.calls.empty());
  EXPECT_EQ(second.calls, (std::vector<std::string>{"no"}));
  EXPECT_EQ(WidgetFun::getText(pop, "AccessTxt"), "second");
}

TEST_F(PopupFixture, TheOpenBoxTakesTouchesMeantForTheScreenBelow) {
  WidgetScenceXMLparse("Script/SampleScence.xml", root);
  int below = 0;
  WidgetManager::Instance()->addButtonCBFun("ButtonOk", this, [&below](engine::Node*, WidgetUserInfo*) { ++below; });
  // The button's position serves as the touch point. The first tap proves that it hits, so an
  // unchanged count after the second tap is due to the box and not to a missed button.
  engine::Vec2 ok = WidgetFun::getChildWidget(root, "ButtonOk")->getPosition();
  tap(ok);
  EXPECT_EQ(below, 1);
  Asker asker;
  pop->showAccessPlane("q", &asker, &Asker::onYes);
  run(0.3f);
  tap(ok);
  EXPECT_EQ(below, 1);
}

TEST_F(PopupFixture, PlayerCardPositionTexts) {
  // Must not be empty, or the rows that expect this text could not be told from a label left
  // blank.
  const std::string empty = ScriptData<std::string>("GpsEmpty").Value();
  ASSERT_FALSE(empty.empty());
  struct Case {
    std::string gps, shown;
  };
  // Only a text of exactly three parts between colons is taken apart, and its third part is shown.
  // Two or four parts are shown whole. An empty text, or three parts with an empty third such as
  // "a::", gives the script's GpsEmpty text.
  const std::vector<Case> cases = {
      {"28.2:112.9:湖南省长沙市", "湖南省长沙市"},
      {"28.2:112.9", "28.2:112.9"},
      {"", empty},
      {"a::", empty},
      {"a:b:c:d", "a:b:c:d"},
  };
  for (const Case& c : cases) {
    pop->showIPInfo("Name", "100001", "10.0.0.1", "", c.gps);
    EXPECT_EQ(WidgetFun::getText(pop, "Address"), c.shown) << c.gps;
  }
  // The position expected next is the one left by the last row above, so a row added at the end of
  // the table changes it.
  pop->showIPInfo("Other", "100002", "10.0.0.2", "");
  EXPECT_EQ(WidgetFun::getText(pop, "Address"), "a:b:c:d") << "the four-argument form leaves the position";
  EXPECT_EQ(WidgetFun::getText(pop, "PopName"), "Other");
  EXPECT_EQ(WidgetFun::getText(pop, "PopID"), "100002");
  EXPECT_EQ(WidgetFun::getText(pop, "PopIP"), "10.0.0.2");
  EXPECT_TRUE(visible(popWidget("PlayerInfoPlane")));
  EXPECT_FALSE(visible(popWidget("AccessPlane")));
}

TEST_F(PopupFixture, PlayerCardShowsTheDefaultHeadAndCachesEachPlayersOwn) {
  auto* head = dynamic_cast<engine::Sprite*>(popWidget("HeadImagic"));
  ASSERT_NE(head, nullptr);
  // The displayed width is the content width times the scale. An image of another size must be
  // offset by the scale: one twice as wide needs half the scale to look the same.
  float shownWidth = head->getContentSize().width * head->getScaleX();
  // Nothing listens on port 1, so the downloads fail and change nothing.
  pop->showIPInfo("A", "7", "ip", "http://127.0.0.1:1/a/0", "");
  EXPECT_FLOAT_EQ(head->getContentSize().width * head->getScaleX(), shownWidth) << "kept at its displayed size";
  // This is a reference to the manager's own list, so back() below sees requests added later. The
  // first file name is therefore copied before the next card is shown.
  const std::vector<ImagicDownInfo>& waiting = ImagicDownManager::Instance()->waiting();
  ASSERT_FALSE(waiting.empty());
  std::string firstFile = waiting.back().kImagicName;
  EXPECT_NE(firstFile.find(ImagicDownManager::headImageName("http://127.0.0.1:1/a/0", 7)), std::string::npos);
  // The address is the same and only the player's number differs, 8 instead of 7, so the file name
  // has to depend on both.
  pop->showIPInfo("B", "8", "ip", "http://127.0.0.1:1/a/0", "");
  EXPECT_NE(waiting.back().kImagicName, firstFile) << "two players never share a cached head";
}

TEST_F(PopupFixture, TappingAnywhereClosesThePlayerCard) {
  pop->showIPInfo("A", "7", "ip", "", "");
  step();
  // The card is hidden by the tap itself: no frame is stepped before the check, unlike the
  // confirmation box, which gets 0.3 s to close.
  tap({100, 100});
  EXPECT_FALSE(visible(popWidget("PlayerInfoPlane")));
}

TEST_F(PopupFixture, TheCentredNoticeLastsFourSecondsAndRestartsWithANewText) {
  notice->ShowNoticeMsg("网络连接失败");
  for (const char* name : {"NoticeMsgBack", "NoticeMsg1", "NoticeMsg2"}) EXPECT_TRUE(visible(noticeWidget(name))) << name;
  EXPECT_EQ(WidgetFun::getText(notice, "NoticeMsg1"), "网络连接失败");
  EXPECT_EQ(WidgetFun::getText(notice, "NoticeMsg2"), "网络连接失败");
  run(0.25f);
  int halfway = noticeWidget("NoticeMsg2")->getOpacity();
  // A quarter of a second in, the opacity should be near half of 255, about 127. The wide range
  // leaves room for frame steps.
  EXPECT_GT(halfway, 90);
  EXPECT_LT(halfway, 170);
  run(1.0f);
  EXPECT_EQ(noticeWidget("NoticeMsgBack")->getOpacity(), 255);
  run(2.5f);  // 3.75 s: fading out
  EXPECT_LT(noticeWidget("NoticeMsg2")->getOpacity(), 255);
  notice->ShowNoticeMsg("second");
  // At 3.75 s the first run had 0.25 s left. Still being visible 3.9 s after the new text shows
  // that the old countdown was dropped; 0.2 s later, at 4.1 s, the new run is over too.
  run(3.9f);
  EXPECT_TRUE(visible(noticeWidget("NoticeMsg2"))) << "a restart runs the whole 4 s again";
  EXPECT_EQ(WidgetFun::getText(notice, "NoticeMsg1"), "second");
  run(0.2f);
  for (const char* name : {"NoticeMsgBack", "NoticeMsg1", "NoticeMsg2"}) EXPECT_FALSE(visible(noticeWidget(name))) << name;
}

// The bar moves down for 0.5 s, stays for 3 s and moves up for 0.5 s. Down is negative, so fully
// shown means a y of minus its height. The checks fall at 0.5 s, 3.5 s and 4 s.
TEST_F(PopupFixture, TheTopBarSlidesDownByItsHeightStaysAndSlidesBack) {
  engine::Node* bar = noticeWidget("TopNoticeMsgBack");
  ASSERT_NE(bar, nullptr);
  bar->setPosition(30, 40);  // wherever it was, it rests at (0, 0) of its holder
  float h = bar->getContentSize().height;
  ASSERT_GT(h, 0);
  notice->ShowTopMsg("房卡不足");
  EXPECT_TRUE(visible(bar));
  EXPECT_EQ(WidgetFun::getText(bar, "TopMsg"), "房卡不足");
  run(0.5f);
  EXPECT_NEAR(bar->getPositionY(), -h, 0.01f);
  EXPECT_NEAR(bar->getPositionX(), 0, 0.01f);
  run(3.0f);
  EXPECT_NEAR(bar->getPositionY(), -h, 0.01f);
  run(0.5f);
  EXPECT_NEAR(bar->getPositionY(), 0, 0.01f);
  // One more frame lets the step after the move, which hides the bar, take place.
  step();
  EXPECT_FALSE(visible(bar));
}

TEST_F(PopupFixture, ASecondTopMessageRestartsFromWhereTheBarIs) {
  engine::Node* bar = noticeWidget("TopNoticeMsgBack");
  float h = bar->getContentSize().height;
  notice->ShowTopMsg("one");
  // 3.75 s is 0.5 s down, 3 s of rest and half of the 0.5 s way up, so the bar is strictly between
  // its two ends.
  run(3.75f);  // half-way back up
  float y = bar->getPositionY();
  EXPECT_GT(y, -h);
  EXPECT_LT(y, 0);
  notice->ShowTopMsg("two");
  EXPECT_EQ(WidgetFun::getText(bar, "TopMsg"), "two");
  run(0.5f);
  EXPECT_NEAR(bar->getPositionY(), -h, 0.01f);
  // This is 3.4 s after the second message, just before its rest ends at 3.5 s. The next check, at
  // 4 s, finds the bar on its way up.
  run(2.9f);
  EXPECT_NEAR(bar->getPositionY(), -h, 0.01f) << "3 s from the end of the new downward move";
  run(0.6f);
  EXPECT_GT(bar->getPositionY(), -h);
}

// Each "#" is replaced in order by the next argument, and places without an argument keep their
// "#": with only 5 given, the second one stays. The plain calls show their text as it is even when
// it is also the name of a script value.
TEST_F(PopupFixture, ScriptTextsAndTheirPlaces) {
  ScriptDataManager::setValue<std::string>("TestTopText", "还剩#张房卡，#");
  ScriptDataManager::setValue<std::string>("TestNotice", "断线了");
  notice->ShowTopMsgByScript("TestTopText", 3, "好");
  EXPECT_EQ(WidgetFun::getText(noticeWidget("TopNoticeMsgBack"), "TopMsg"), "还剩3张房卡，好");
  notice->ShowTopMsgByScript("TestTopText", 5);
  EXPECT_EQ(WidgetFun::getText(noticeWidget("TopNoticeMsgBack"), "TopMsg"), "还剩5张房卡，#");
  notice->ShowTopMsg("TestNotice");
  EXPECT_EQ(WidgetFun::getText(noticeWidget("TopNoticeMsgBack"), "TopMsg"), "TestNotice") << "shown, not looked up";
  notice->ShowNoticeMsgByScript("TestNotice");
  EXPECT_EQ(WidgetFun::getText(notice, "NoticeMsg2"), "断线了");
}

TEST_F(PopupFixture, TheWaitIndicatorHidesAfterItsTime) {
  notice->showWait(2.0f);
  EXPECT_TRUE(visible(noticeWidget("WaitePlane")));
  run(1.5f);
  notice->showWait(1.0f);  // a new wait replaces the running one
  // This is 2.4 s after the first wait began, which would have ended at 2 s, so the indicator is
  // visible only because of the second. It is due to hide 1 s after the second call, between the
  // two checks.
  run(0.9f);
  EXPECT_TRUE(visible(noticeWidget("WaitePlane")));
  run(0.2f);
  EXPECT_FALSE(visible(noticeWidget("WaitePlane")));
}

// The effects start 0.5 s apart and each runs on its own time. At 1.7 s the first is gone while
// the second, 1.2 s old, is still there; at 2.3 s both are gone. Children are counted relative to
// the start because the layer may already have some.
TEST_F(PopupFixture, EachGoldEffectIsANewWidgetThatRemovesItself) {
  size_t before = effect->getChildrenCount();
  effect->ShowGoldEffect();
  run(0.5f);
  effect->ShowGoldEffect();
  EXPECT_EQ(effect->getChildrenCount(), before + 2);
  run(1.2f);
  EXPECT_EQ(effect->getChildrenCount(), before + 1);
  run(0.6f);
  EXPECT_EQ(effect->getChildrenCount(), before);
}

TEST_F(PopupFixture, TheLayoutsBuildWithoutReports) {
  // Opened before the layouts are read, so reports from parsing, from creating the gold effect and
  // from the first frame are all caught. Each captured line then becomes a failure that shows its
  // text.
  engine::LogCapture log;
  engine::Node* holder = engine::Node::create();
  root->addChild(holder);
  for (const char* file : {"Script/PopScence.xml", "Script/NoticeMsg.xml", "Script/GoldEffect.xml"}) {
    EXPECT_TRUE(WidgetScenceXMLparse(file, holder).ok()) << file;
  }
  WidgetManager::Instance()->createWidget("GoldEffect", holder);
  step();
  for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
}

}  // namespace
