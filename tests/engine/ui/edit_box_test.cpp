/*
 * Feeds typed characters to edit boxes through the shared TextInput and checks text, label, focus
 * and the order of delegate callbacks. A box receives keys only after a tap or openKeyboard has
 * given it the focus; the text then passes its filters before the label and the delegate see the
 * change. Since TextInput is one object for the whole process, focus must not survive a box or a
 * test.
 */
#include "ui_fixture.h"

#include "engine/render/label.h"
#include "engine/render/scale9_sprite.h"
#include "engine/ui/edit_box.h"

using namespace engine;
using namespace engine::ui;

namespace {
struct Events : EditBoxDelegate {
  std::string log;
  void editBoxEditingDidBegin(EditBox*) override { log += "begin;"; }
  void editBoxEditingDidEnd(EditBox*) override { log += "end;"; }
  void editBoxTextChanged(EditBox*, const std::string& text) override { log += "changed:" + text + ";"; }
  void editBoxReturn(EditBox*) override { log += "return;"; }
};
TextInput& keyboard() { return TextInput::instance(); }
}  // namespace

class EditBoxTest : public UiFixture {
 protected:
  // A 200 x 40 box with its bottom-left corner at (100, 100).
  EditBox* makeBox() {
    EditBox* box = EditBox::create({200, 40}, Scale9Sprite::create("public/edit_bg.png"));
    box->setAnchorPoint({0, 0});
    box->setPosition({100, 100});
    box->setDelegate(&events);
    scene->addChild(box);
    return box;
  }
  void TearDown() override {
    // The focus is dropped while the box and its delegate still exist; the shared TextInput would
    // otherwise carry it into the next test.
    keyboard().detach(keyboard().focused());
    UiFixture::TearDown();
  }
  Events events, secondEvents;
};

TEST_F(EditBoxTest, TapFocusesAndTypedTextArrivesWithCallbacks) {
  EditBox* box = makeBox();
  // Without a receiver the text is discarded, not queued: the log below has no trace of it.
  keyboard().textTyped("lost");  // nobody has the focus yet
  tap({150, 120});
  EXPECT_TRUE(box->isEditing());
  EXPECT_EQ(keyboard().focused(), box);
  keyboard().textTyped("ab");
  keyboard().backspace();
  keyboard().returnPressed();
  EXPECT_EQ(box->getText(), "a");
  // Each call to textTyped reports one change, however many characters it carries. Return is
  // reported before the end of editing.
  EXPECT_EQ(events.log, "begin;changed:ab;changed:a;return;end;");
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(keyboard().focused(), nullptr);
}

TEST_F(EditBoxTest, PlaceholderShowsInItsColourUntilThereIsText) {
  EditBox* box = makeBox();
  box->setPlaceHolder("name");
  box->setPlaceholderFontColor(Color3B(255, 255, 255));
  box->setFontColor(Color3B(255, 0, 0));
  // One label serves both purposes; its string and colour switch together when text arrives.
  EXPECT_EQ(box->getLabel()->getString(), "name");
  EXPECT_EQ(box->getLabel()->getTextColor(), Color4B(255, 255, 255, 255));
  box->setText("bob");
  EXPECT_EQ(box->getLabel()->getString(), "bob");
  EXPECT_EQ(box->getLabel()->getTextColor(), Color4B(255, 0, 0, 255));
  EXPECT_EQ(box->getBackground()->getPreferredSize(), Size(200, 40));
}

TEST_F(EditBoxTest, MaxLengthNumberModeAndPasswordDisplay) {
  EditBox* box = makeBox();
  box->setMaxLength(4);
  box->setInputMode(EditBox::InputMode::NUMERIC);
  box->openKeyboard();
  // The letter is filtered out, leaving "12". Of "345" only two characters fit under the limit of
  // 4, giving "1234".
  keyboard().textTyped("1a2");
  keyboard().textTyped("345");
  EXPECT_EQ(box->getText(), "1234");
  box->setInputFlag(EditBox::InputFlag::PASSWORD);
  EXPECT_EQ(box->getLabel()->getString(), "****");
  events.log.clear();
  keyboard().textTyped("9");  // full: no change reported
  EXPECT_EQ(events.log, "");
}

TEST_F(EditBoxTest, AnotherBoxTakingTheFocusEndsEditing) {
  EditBox* first = makeBox();
  EditBox* second = EditBox::create({100, 40}, nullptr);
  second->setDelegate(&secondEvents);
  scene->addChild(second);
  first->openKeyboard();
  second->openKeyboard();
  EXPECT_FALSE(first->isEditing());
  // Losing the focus to another box ends editing without a return event.
  EXPECT_EQ(events.log, "begin;end;");
  keyboard().textTyped("x");
  EXPECT_EQ(first->getText(), "");
  EXPECT_EQ(second->getText(), "x");
}

TEST_F(EditBoxTest, RemovedWhileEditingDropsTheFocus) {
  EditBox* box = makeBox();
  box->openKeyboard();
  box->removeFromParent();
  step();
  EXPECT_EQ(keyboard().focused(), nullptr);
  keyboard().textTyped("x");  // must not reach the released box
}

TEST_F(EditBoxTest, ReturnCallbackMayRemoveTheBox) {
  struct Remover : EditBoxDelegate {
    // The box is removed from inside its own callback, while it still has to end editing
    // afterwards. It must therefore stay alive until the key handling has finished, and the focus
    // must be gone after the step.
    void editBoxReturn(EditBox* box) override { box->removeFromParent(); }
  } remover;
  EditBox* box = makeBox();
  box->setDelegate(&remover);
  box->openKeyboard();
  keyboard().returnPressed();
  step();
  EXPECT_EQ(keyboard().focused(), nullptr);
  EXPECT_TRUE(scene->getChildren().empty());
}
