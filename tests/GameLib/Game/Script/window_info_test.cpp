// Screen adaptation between the design size and the window size.
#include <gtest/gtest.h>

#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/WindowInfo.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "engine/core/node.h"

namespace {

// Checks the scale factors that WindowInfo derives from the design size held in ScriptDataManager
// and the window size held by the director. SetUp stores a 1280 x 720 design size and drops the
// singleton, so that withWindow can choose a window size and then have WindowInfo built from both.
// The tests then apply its scaling calls to a plain node and compare the results with hand-made
// ratios. All three stores are global, so they are reset before and after a test.
class WindowInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    ScriptDataManager::clear();
    ScriptDataManager::addValue<float>("UseWidth", 1280);
    ScriptDataManager::addValue<float>("UseHeight", 720);
    // Without this an instance from an earlier test would keep its old sizes. Deleting is harmless
    // when there is no instance, since deleting a null pointer does nothing.
    delete WindowInfo::pInstance();
  }
  void TearDown() override {
    delete WindowInfo::pInstance();
    engine::Director::resetForTests();
    ScriptDataManager::clear();
    engine::AutoreleasePool::instance().drain();
  }
  // The window size has to be set before Instance(), because the sizes are read at construction; a
  // second call in the same test would not change them.
  WindowInfo* withWindow(float w, float h) {
    engine::Director::getInstance()->setWinSize(engine::Size(w, h));
    return WindowInfo::Instance();
  }
  engine::RefPtr<engine::Node> node_{engine::Node::create()};
};

}  // namespace

TEST_F(WindowInfoTest, SameShapeWindowScalesUniformly) {
  WindowInfo* info = withWindow(1920, 1080);
  info->changWinSize(node_.get());
  EXPECT_FLOAT_EQ(node_->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(node_->getScaleY(), 1.5f);
  // The scale is replaced, not multiplied: from 1.5 it becomes 1 / 1.5, where a multiplication
  // would have given 1.
  info->BackWinSize(node_.get());
  EXPECT_FLOAT_EQ(node_->getScaleX(), 1 / 1.5f);
  EXPECT_FLOAT_EQ(node_->getScaleX(), node_->getScaleY());
  EXPECT_FLOAT_EQ(info->getChangeWidthScale(), 1.0f);
  // The centre is half the design size, not half the 1920 x 1080 window.
  EXPECT_EQ(info->getCenter(), engine::Vec2(640, 360));
  EXPECT_EQ(info->getRealPos(engine::Vec2(100, 200)), engine::Vec2(150, 300));
  EXPECT_EQ(info->getRealSize(engine::Size(10, 20)), engine::Size(15, 30));
}

TEST_F(WindowInfoTest, FourByThreeWindowStretchesAndBackWinSizeXRestoresAspect) {
  WindowInfo* info = withWindow(1024, 768);
  info->changWinSize(node_.get());
  // Each axis gets its own factor, 1024 / 1280 = 0.8 and 768 / 720 = 1.0667, so a node with this
  // scale is distorted.
  EXPECT_FLOAT_EQ(node_->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(node_->getScaleY(), 768.0f / 720.0f);
  // On a child of a node stretched by 0.8 and 1.0667, a y scale of 0.75 gives 1.0667 x 0.75 = 0.8,
  // equal to the x factor.
  float s = (720.0f / 768.0f) / (1280.0f / 1024.0f);  // 0.75
  EXPECT_FLOAT_EQ(info->getChangeWidthScale(), (1280.0f / 720.0f) / (1024.0f / 768.0f));
  EXPECT_FLOAT_EQ(info->getChangeHeightScale(), (720.0f / 1280.0f) / (768.0f / 1024.0f));

  // Modes 1 and 2 move the child up or down by half the height it loses. Modes 0 and 5 do not move
  // it, while 20 and -20 act as distances and give 20 x 0.25 = 5 up or down.
  struct Case { int mode; float dy; } cases[] = {{1, 25}, {2, -25}, {0, 0}, {5, 0}, {20, 20 * (1 - s)},
                                                 {-20, -20 * (1 - s)}};
  for (const auto& c : cases) {
    engine::RefPtr<engine::Node> child(engine::Node::create());
    child->setContentSize(engine::Size(50, 201));  // 201 x 0.25 / 2 = 25.125 -> 25
    child->setPosition(10, 100);
    info->BackWinSizeX(child.get(), c.mode);
    EXPECT_FLOAT_EQ(child->getScaleY(), s) << c.mode;
    EXPECT_FLOAT_EQ(child->getPositionY(), 100 + c.dy) << c.mode;
    EXPECT_FLOAT_EQ(child->getPositionX(), 10) << c.mode;
  }
}

TEST_F(WindowInfoTest, BackWinSizeYIsTheHorizontalCounterpart) {
  WindowInfo* info = withWindow(1024, 768);
  float s = (1280.0f / 1024.0f) / (720.0f / 768.0f);
  node_->setContentSize(engine::Size(100, 10));
  info->BackWinSizeY(node_.get(), 1);
  EXPECT_FLOAT_EQ(node_->getScaleX(), s);
  // Here s is 1.25 / 0.9375 = 1.3333, so the shift is 100 x -0.3333 / 2 = -16.67, which the cast
  // cuts towards zero to -16.
  EXPECT_FLOAT_EQ(node_->getPositionX(), static_cast<int>(100 * (1 - s) / 2));
}

TEST_F(WindowInfoTest, SizesAreReadOnceAtConstruction) {
  WindowInfo* info = withWindow(1920, 1080);
  engine::Director::getInstance()->setWinSize(engine::Size(100, 100));
  EXPECT_EQ(info->getWinSize(), engine::Size(1920, 1080));
  EXPECT_EQ(info->getUseSize(), engine::Size(1280, 720));
  info->setShowSize(engine::Size(3, 4));
  EXPECT_EQ(info->getShowSize(), engine::Size(3, 4));
}

TEST_F(WindowInfoTest, MissingDesignSizeIsReportedAndLeavesNodesAlone) {
  ScriptDataManager::clear();
  engine::LogCapture log;
  // The capture must already exist here, because the missing values are reported while the
  // instance is built.
  WindowInfo* info = withWindow(1920, 1080);
  EXPECT_GE(log.assertCount(), 2);  // UseWidth and UseHeight missing
  // A scale other than the default 1 shows the difference between a node left alone and one reset.
  node_->setScale(2.0f);
  info->changWinSize(node_.get());
  EXPECT_FLOAT_EQ(node_->getScaleX(), 2.0f);
  EXPECT_TRUE(log.contains("WindowInfo zero size"));
}

TEST_F(WindowInfoTest, PreLoadScenceMakesAFreshStore) {
  WindowInfo* info = withWindow(1280, 720);
  ScriptDataManager* before = ScriptDataManager::getInterface();
  info->PreLoadScence();
  EXPECT_NE(ScriptDataManager::getInterface(), before);
  EXPECT_FALSE(ScriptDataManager::haveValue<float>("UseWidth"));
}

// changWidthScale with no design size forced the node's x scale to 1 instead of
// leaving the node as it was, like the other scaling calls.
TEST_F(WindowInfoTest, ChangWidthScaleWithoutDesignSizeLeavesNodeAlone) {
  ScriptDataManager::clear();
  engine::LogCapture log;
  // The window has a valid size, so the missing design size alone makes the scaling call refuse.
  WindowInfo* info = withWindow(1024, 768);
  node_->setScaleX(2.0f);
  info->changWidthScale(node_.get());
  EXPECT_FLOAT_EQ(node_->getScaleX(), 2.0f);
  EXPECT_TRUE(log.contains("WindowInfo zero size"));
}
