/*
 * Checks the text logic below the edit box without any scene: splitting UTF-8, limiting, filtering
 * and masking input, and routing keys to one focused receiver. Lengths count characters, not
 * bytes, so the samples mix ASCII with three-byte characters. TextInput is shared by the process,
 * so its test detaches its receivers and clears its callback.
 */
#include "engine/ui/edit_text.h"

#include <gtest/gtest.h>

#include "engine/ui/text_input.h"
#include "engine/ui/utf8_text.h"

using namespace engine::ui;

TEST(Utf8Text, SplitsWholeCharactersAndDropsMalformedBytes) {
  // The literal is cut before "b" because a hex escape takes in every hex digit that follows it.
  EXPECT_EQ(splitUtf8("a\xE4\xB8\xAD" "b"), (std::vector<std::string>{"a", "\xE4\xB8\xAD", "b"}));
  // A cut-off three-byte character and a stray continuation byte are dropped.
  EXPECT_EQ(splitUtf8("x\xE4\xB8"), (std::vector<std::string>{"x"}));
  EXPECT_EQ(splitUtf8("\x80y"), (std::vector<std::string>{"y"}));
  std::string s = "\xE4\xB8\xAD\xE6\x96\x87";
  // All three bytes of the last character go at once, leaving valid UTF-8.
  popBackUtf8(s);
  EXPECT_EQ(s, "\xE4\xB8\xAD");
}

TEST(EditText, TypingStopsAtMaximumLengthInCharacters) {
  EditText t;
  t.setMaxLength(3);
  EXPECT_TRUE(t.insert("ab"));
  // Only one place is left, so the three-byte character is kept and "cd" dropped. The result is
  // still true because something was added; the next insert adds nothing and returns false.
  EXPECT_TRUE(t.insert("\xE4\xB8\xAD" "cd"));
  EXPECT_EQ(t.text(), "ab\xE4\xB8\xAD");
  EXPECT_FALSE(t.insert("e"));
  EXPECT_TRUE(t.backspace());
  EXPECT_EQ(t.text(), "ab");
  t.setText("123456");
  EXPECT_EQ(t.text(), "123");
}

TEST(EditText, InputModesFilterTypedCharacters) {
  struct Case { EditInputMode mode; const char* typed; const char* kept; };
  // DECIMAL keeps the first point and drops the second, while NUMERIC drops points altogether.
  const Case cases[] = {
      {EditInputMode::ANY, "a1 +\n", "a1 +\n"},
      {EditInputMode::NUMERIC, "a1b2.3", "123"},
      {EditInputMode::PHONE_NUMBER, "+86 138#", "+86138#"},
      {EditInputMode::DECIMAL, "1.2.3", "1.23"},
      {EditInputMode::SINGLE_LINE, "ab\ncd", "abcd"},
  };
  for (const Case& c : cases) {
    EditText t;
    t.setInputMode(c.mode);
    t.insert(c.typed);
    EXPECT_EQ(t.text(), c.kept) << c.typed;
  }
}

TEST(EditText, PasswordShowsOneMaskPerCharacter) {
  EditText t;
  t.setText("a\xE4\xB8\xAD" "1");
  EXPECT_EQ(t.displayText(), t.text());
  t.setInputFlag(EditInputFlag::PASSWORD);
  // Five bytes but three characters, hence three masks.
  EXPECT_EQ(t.displayText(), "***");
}

namespace {
struct Recorder : TextInputReceiver {
  std::string log;
  void onTextTyped(const std::string& s) override { log += "t:" + s + ";"; }
  void onBackspace() override { log += "b;"; }
  void onReturn() override { log += "r;"; }
  void onFocusLost() override { log += "lost;"; }
};
}  // namespace

TEST(TextInput, RoutesToTheFocusedReceiverOnly) {
  Recorder a, b;
  std::vector<bool> active;
  TextInput& input = TextInput::instance();
  input.setActiveChanged([&](bool on) { active.push_back(on); });
  input.textTyped("ignored");
  input.attach(&a);
  input.textTyped("x");
  input.attach(&b);
  input.backspace();
  input.returnPressed();
  input.detach(&a);  // a no longer has the focus: no effect
  EXPECT_EQ(input.focused(), &b);
  input.detach(&b);
  input.textTyped("y");
  EXPECT_EQ(a.log, "t:x;lost;");
  EXPECT_EQ(b.log, "b;r;");
  // Passing the focus from a to b reports nothing, since input stays active; only the first attach
  // and the last detach do.
  EXPECT_EQ(active, (std::vector<bool>{true, false}));
  // The callback refers to the local vector, so it is cleared before that vector goes away.
  input.setActiveChanged(nullptr);
}
