// Script action records as the skin reader fills them: kinds and fields, nesting into
// followers, top-level actions on the widget record, and the end-tag handling.
#include <gtest/gtest.h>

#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetSkinXMLparse.h"
#include "GameLib/Game/Widget/YarlActionReader.h"
#include "engine/core/log_capture.h"

namespace {

// Checks how action elements of a widget skin become a tree of YarlActionInfo records. Most tests
// parse a fixture file through readRecords, which fetches the widget "Records" from WidgetManager
// and hands out its action list; they then check order, nesting and the fields of each kind. The
// last two tests feed element names and attributes straight to a YarlActionReader, without a file.
// WidgetManager is shared, so its skins are cleared around each fixture test.
class ActionReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { WidgetManager::Instance()->clearWidgetSkin(); }
  void TearDown() override { WidgetManager::Instance()->clearWidgetSkin(); }

  // The list belongs to the manager's widget record and stays valid until the skins are cleared. A
  // failed expectation in here does not stop the calling test, so callers assert the size before
  // they index.
  const YarlActionList& readRecords() {
    WidgetSkinXMLparse reader("tests/fixtures/actions/reader_skin.xml");
    EXPECT_TRUE(reader.ok());
    WidgetInfo* info = WidgetManager::Instance()->getWidgetInfo("Records", true);
    // Static, so that the returned reference outlives the call when the widget is not found.
    static const YarlActionList empty;
    return info ? info->kActionList : empty;
  }
};

TEST_F(ActionReaderTest, TopLevelActionsAttachToTheWidgetInFileOrder) {
  const YarlActionList& actions = readRecords();
  // Nested actions are not counted here; they are reached through the followers of their parent.
  ASSERT_EQ(actions.size(), 5u);
  EXPECT_EQ(actions[0]->type, "EmptyAction");
  EXPECT_EQ(actions[1]->type, "SplineTo");
  EXPECT_EQ(actions[2]->type, "SetImage");
  EXPECT_EQ(actions[3]->type, "CallAction");
  EXPECT_EQ(actions[4]->type, "CreateWidget");
  for (YarlActionInfo* action : actions) EXPECT_EQ(action->parent, nullptr);
}

TEST_F(ActionReaderTest, NestedActionsBecomeFollowersWithTheirParent) {
  const YarlActionList& actions = readRecords();
  ASSERT_FALSE(actions.empty());
  YarlActionInfo* root = actions[0];
  EXPECT_EQ(root->name, "Root");
  EXPECT_TRUE(root->repeat);
  EXPECT_FALSE(root->saved);
  ASSERT_EQ(root->followers.size(), 2u);
  EXPECT_EQ(root->followers[0]->name, "Wait");
  EXPECT_EQ(root->followers[1]->name, "Move");
  EXPECT_EQ(root->followers[1]->parent, root);
  ASSERT_EQ(root->followers[1]->followers.size(), 1u);
  // The cast checks the concrete record class as well as giving access to its fields, and the
  // assertion stops the test before a null result is used.
  auto* setTxt = dynamic_cast<YarlActionSetTxt*>(root->followers[1]->followers[0]);
  ASSERT_NE(setTxt, nullptr);
  EXPECT_EQ(setTxt->txt, "done");
  EXPECT_EQ(setTxt->parent, root->followers[1]);
}

TEST_F(ActionReaderTest, KindFieldsAreRead) {
  const YarlActionList& actions = readRecords();
  ASSERT_EQ(actions.size(), 5u);
  auto* wait = dynamic_cast<YarlActionWaiteTime*>(actions[0]->followers[0]);
  ASSERT_NE(wait, nullptr);
  // A time is a range with two ends, which lets a wait be drawn at random when the action starts.
  EXPECT_FLOAT_EQ(wait->time.min, 1.0f);
  EXPECT_FLOAT_EQ(wait->time.max, 2.0f);

  auto* move = dynamic_cast<YarlActionMoveTo*>(actions[0]->followers[1]);
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->pos.x.min, 10.0f);
  EXPECT_FLOAT_EQ(move->pos.y.min, 20.0f);
  EXPECT_FALSE(move->destX);
  EXPECT_TRUE(move->destY);

  auto* spline = dynamic_cast<YarlActionSplineTo*>(actions[1]);
  ASSERT_NE(spline, nullptr);
  EXPECT_TRUE(spline->saved);
  EXPECT_EQ(spline->points.size(), 3u) << "points stop at the first absent Pos<i>";
  EXPECT_FLOAT_EQ(spline->tension.min, 0.5f);

  auto* image = dynamic_cast<YarlActionSetImage*>(actions[2]);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->imageFile.key, "Face");

  auto* call = dynamic_cast<YarlActionCallAction*>(actions[3]);
  ASSERT_NE(call, nullptr);
  // The node path is kept as one string; the reader does not split it at the colon.
  EXPECT_EQ(call->otherNodeName, "A:B");
  EXPECT_EQ(call->selfActionName, "S");
  EXPECT_EQ(call->otherActionName, "O");
  EXPECT_EQ(call->actionParentName, "P");

  auto* create = dynamic_cast<YarlActionCreateWidget*>(actions[4]);
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->widgetName, "Star");
  EXPECT_TRUE(create->rootNode);
  // Unlike the position of MoveTo, the offset is a plain point and not a range for each axis.
  EXPECT_FLOAT_EQ(create->offectPos.x, 3.0f);
  EXPECT_FLOAT_EQ(create->offectPos.y, 4.0f);
}

TEST(YarlActionReaderTest, OnlyActionElementsAreTakenAndClosedByTheirOwnEndTag) {
  YarlActionReader reader;
  YarlActionList widgetActions;
  utility::AttributeDict atts = {{"Time", "1"}};
  // An element that is no action is refused, and the list stays untouched, as the final size of 1
  // shows.
  EXPECT_FALSE(reader.parseAction("Property", atts, &widgetActions));
  EXPECT_TRUE(reader.parseAction("WaiteTime", atts, &widgetActions));
  // The same list is passed again, but WaiteTime is still open, so RotaBy goes into its followers
  // and not into the list.
  EXPECT_TRUE(reader.parseAction("RotaBy", atts, &widgetActions));
  // A refused end tag must leave the open actions as they were, or the two closings below would
  // fail.
  EXPECT_FALSE(reader.endAction("WaiteTime")) << "the innermost open action is RotaBy";
  EXPECT_TRUE(reader.endAction("RotaBy"));
  EXPECT_TRUE(reader.endAction("WaiteTime"));
  EXPECT_FALSE(reader.hasOpenAction());
  ASSERT_EQ(widgetActions.size(), 1u);
  EXPECT_EQ(widgetActions[0]->followers.size(), 1u);
}

TEST(YarlActionReaderTest, BadActionsAreReported) {
  engine::LogCapture log;
  YarlActionReader reader;
  // The element counts as taken in spite of its errors, so the result is still true. This one call
  // reports both the missing first point and the null list, which stands for an action outside a
  // widget.
  EXPECT_TRUE(reader.parseAction("SplineTo", utility::AttributeDict{{"Time", "1"}, {"Tension", "0"}}, nullptr));
  EXPECT_TRUE(log.contains("SplineTo without Pos0"));
  EXPECT_TRUE(log.contains("action outside a widget"));
}

}  // namespace
