// The small custom widgets: progress bar, select box, button, edit box and the mask
// sprite.
#include <gtest/gtest.h>

#include "GameLib/Game/Widget/ButtonEx.h"
#include "GameLib/Game/Widget/EditBoxWidget.h"
#include "GameLib/Game/Widget/MaskSprite.h"
#include "GameLib/Game/Widget/ProgressBarWidget.h"
#include "GameLib/Game/Widget/Scale9SpriteEx.h"
#include "GameLib/Game/Widget/SelectBox.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/render_queue.h"
#include "engine/core/scene.h"
#include "engine/platform/texture2d.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"

namespace {

// Checks small widgets one at a time, each built through its own create call and read back through
// its getters. The fixture supplies a fresh director and a running scene; a widget joins the scene
// just where its test needs that, as for taps. The tests look at the children a widget builds, at
// the state its setters leave behind and at which changes reach a callback.
class CustomWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
  }
  void TearDown() override { engine::Director::resetForTests(); }
  // Press and release share the same point and touch id, so they count as one tap without a drag
  // between them.
  void tap(const engine::Vec2& point) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(1, point);
    events->dispatchTouchEnded(1, point);
  }

  engine::Scene* scene_ = nullptr;
};

TEST_F(CustomWidgetsTest, ProgressBarShowsValueOverMaximum) {
  ProgressBarWidget* bar = ProgressBarWidget::create("assets/public/progress_bg.png", "assets/public/progress_bar.png");
  ASSERT_NE(bar, nullptr);
  // The count is asserted first because the next lines index into the child list.
  ASSERT_EQ(bar->getChildrenCount(), 3u);
  EXPECT_EQ(bar->getChildren()[0], bar->getBackground());
  EXPECT_EQ(bar->getChildren()[1], bar->getBar());
  EXPECT_EQ(bar->getBar()->getAnchorPoint(), engine::Vec2(0, 0.5f));
  EXPECT_FLOAT_EQ(bar->getBar()->getPositionX(), -200.0f) << "grows from the background's left edge";

  // The bar image is 400 wide, so 35 / 100 leaves 140 of it showing. Whole numbers appear in the
  // label without decimals.
  bar->setProgressWithData(35, 100);
  EXPECT_FLOAT_EQ(bar->getBar()->getTextureRect().size.width, 140.0f);
  EXPECT_EQ(bar->getLabel()->getString(), "35/100");

  bar->setProgressWithData(0.5f, 0);
  EXPECT_FLOAT_EQ(bar->getBar()->getTextureRect().size.width, 200.0f) << "a maximum of 0 counts as 1";
  EXPECT_EQ(bar->getLabel()->getString(), "0.5/1");

  bar->setFontSize(0);
  EXPECT_FALSE(bar->getLabel()->isVisible());
}

TEST_F(CustomWidgetsTest, SelectBoxTogglesOnReleaseAndTellsTheCallback) {
  SelectBox* box = SelectBox::create("assets/public/check_off.png", "assets/public/check_on.png");
  ASSERT_NE(box, nullptr);
  box->setPosition(300, 300);
  scene_->addChild(box);
  engine::Director::getInstance()->step(0.016f);
  std::vector<bool> told;
  box->addCallBack([&](engine::Node* node, bool selected) {
    EXPECT_EQ(node, box);
    told.push_back(selected);
  });
  // The origin in anchor-relative space is the box's anchor point, so the tap lands on the box
  // wherever it is placed.
  tap(box->convertToWorldSpaceAR(engine::Vec2()));
  EXPECT_TRUE(box->getSelectStatus());
  tap(box->convertToWorldSpaceAR(engine::Vec2()));
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  // Setting the same state twice must leave the box selected; a setter that toggled would end up
  // unselected.
  box->setSelectStatus(true);
  box->setSelectStatus(true);
  EXPECT_TRUE(box->getSelectStatus());
  EXPECT_EQ(told.size(), 2u) << "setSelectStatus does not call the callback";
}

TEST_F(CustomWidgetsTest, ButtonPressColourAndPressAnimationUseTheNormalImage) {
  ButtonEx* button = ButtonEx::create("assets/public/btn_blue.png");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isPressedTextureLoaded());
  // The button was created from a normal image alone, so the pressed texture that appears now
  // comes from setting the colour.
  button->setPressColor(engine::Color3B(150, 150, 150));
  EXPECT_TRUE(button->isPressedTextureLoaded());
  EXPECT_EQ(button->getPressedColor(), engine::Color3B(150, 150, 150));
  button->setActionPress(true);
  EXPECT_TRUE(button->isPressedActionEnabled());
}

TEST_F(CustomWidgetsTest, EditBoxStartsWithItsDefaultsAndShowsTheCatcherWhileEditing) {
  EditBoxWidget* edit = EditBoxWidget::create(engine::Size(200, 40), Scale9SpriteEx::create("assets/public/edit_bg.png"));
  ASSERT_NE(edit, nullptr);
  scene_->addChild(edit);
  EXPECT_EQ(edit->getMaxLength(), 20);
  EXPECT_EQ(edit->getReturnType(), engine::ui::KeyboardReturnType::DONE);
  engine::ui::Button* catcher = edit->getTapCatcher();
  ASSERT_NE(catcher, nullptr);
  EXPECT_EQ(edit->getChildByTag(EditBoxWidget::kTapCatcherTag), catcher);
  EXPECT_FALSE(catcher->isVisible());
  // With an opacity of 0 the catcher stays unseen even when it is made visible during editing.
  EXPECT_EQ(catcher->getOpacity(), 0);
  EXPECT_FLOAT_EQ(catcher->getScale(), 20.0f);

  int returns = 0;
  edit->SetReturnAction([&] { ++returns; });
  edit->openKeyboard();
  EXPECT_TRUE(catcher->isVisible());
  // The return event is called directly, standing in for the keyboard, so the callback is checked
  // without any platform input.
  edit->onReturn();
  EXPECT_EQ(returns, 1);
  edit->closeKeyboard();
}

TEST_F(CustomWidgetsTest, MaskAlphaMultipliesTheSpriteAlpha) {
  MaskSprite* sprite = MaskSprite::create("assets/public/white.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->isMaskEffectOn());
  EXPECT_EQ(sprite->getDrawnTexture(), sprite->getTexture()) << "a plain sprite until a mask is asked for";

  // The mask builds a separate texture and leaves the sprite's own one untouched, which lets the
  // test compare the two pixel by pixel.
  sprite->useMaskTexture("tests/fixtures/actions/mask_half.png");
  EXPECT_TRUE(sprite->isMaskEffectOn());
  EXPECT_FLOAT_EQ(sprite->getMinValue().x, 2.0f / 8.0f) << "pixel width 2 applies";
  engine::Texture2D* drawn = sprite->getDrawnTexture();
  ASSERT_NE(drawn, nullptr);
  ASSERT_NE(drawn, sprite->getTexture());
  const std::vector<uint8_t>& pixels = drawn->pixels();
  const std::vector<uint8_t>& source = sprite->getTexture()->pixels();
  int w = drawn->width();
  // Pixels are four bytes each, stored row by row with alpha last: row 3, column 1 at width 8 is
  // byte (3 * 8 + 1) * 4 + 3 = 103. The same index serves the source because both textures have
  // the same width.
  EXPECT_EQ(pixels[(3 * w + 1) * 4 + 3], source[(3 * w + 1) * 4 + 3]) << "left half of the mask is opaque";
  EXPECT_EQ(pixels[(3 * w + 6) * 4 + 3], 0) << "right half of the mask is clear";

  engine::RenderQueue queue;
  sprite->draw(queue, engine::AffineTransform());
  ASSERT_FALSE(queue.empty());
  EXPECT_EQ(queue.commands()[0].texture, drawn);
  // Drawing must reuse the masked texture; the pointer would differ if each draw built a new one.
  EXPECT_EQ(sprite->getDrawnTexture(), drawn) << "kept until something changes";

  // The minimum is the pixel width over the texture size: 4 / 8 = 0.5.
  sprite->setPixWidth(4.0f);
  EXPECT_FLOAT_EQ(sprite->getMinValue().y, 0.5f);
}

}  // namespace
