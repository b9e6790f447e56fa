// The text state of an edit box, without any drawing: the current UTF-8 text, the input
// mode that filters what may be typed, the password flag that hides what is shown, and
// the maximum length in characters. EditBox keeps one and draws displayText().
#pragma once

#include <string>

namespace engine::ui {

// Kinds of text the keyboard offers (values as the familiar engine numbers them).
enum class EditInputMode { ANY = 0, EMAIL_ADDRESS = 1, NUMERIC = 2, PHONE_NUMBER = 3, URL = 4, DECIMAL = 5, SINGLE_LINE = 6 };
enum class EditInputFlag { PASSWORD = 0, SENSITIVE = 1, INITIAL_CAPS_WORD = 2, INITIAL_CAPS_SENTENCE = 3, INITIAL_CAPS_ALL_CHARACTERS = 4, LOWERCASE_ALL_CHARACTERS = 5 };
enum class KeyboardReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4, NEXT = 5 };

class EditText {
 public:
  // Replaces the text (code sets it, so the mode does not filter it); cut to the
  // maximum length.
  void setText(const std::string& utf8);
  const std::string& text() const { return text_; }
  // Appends typed text as far as the mode and the maximum length allow; true if the
  // text changed.
  bool insert(const std::string& utf8);
  // Removes the last character; true if there was one.
  bool backspace();

  // 0 or less: no limit.
  void setMaxLength(int characters);
  int maxLength() const { return maxLength_; }
  void setInputMode(EditInputMode mode) { mode_ = mode; }
  EditInputMode inputMode() const { return mode_; }
  void setInputFlag(EditInputFlag flag) { flag_ = flag; }
  EditInputFlag inputFlag() const { return flag_; }
  bool isPassword() const { return flag_ == EditInputFlag::PASSWORD; }

  // What the box shows: the text, or one mask character per character in password mode.
  std::string displayText() const;
  static constexpr const char* kPasswordMask = "*";

 private:
  bool accepts(const std::string& character) const;
  bool append(const std::string& utf8, bool filtered);

  std::string text_;
  int maxLength_ = 0;
  EditInputMode mode_ = EditInputMode::ANY;
  EditInputFlag flag_ = EditInputFlag::INITIAL_CAPS_ALL_CHARACTERS;
};

}  // namespace engine::ui
