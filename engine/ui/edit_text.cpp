/*
 * Edits a UTF-8 string by whole characters: insert() and setText() share append(), which stops at
 * the maximum length, and only insert() also filters by input mode.
 */
#include "engine/ui/edit_text.h"

#include "engine/ui/utf8_text.h"

namespace engine::ui {

bool EditText::accepts(const std::string& c) const {
  bool digit = c.size() == 1 && c[0] >= '0' && c[0] <= '9';
  switch (mode_) {
    case EditInputMode::NUMERIC:
      return digit;
    case EditInputMode::PHONE_NUMBER:
      return digit || c == "+" || c == "*" || c == "#";
    case EditInputMode::DECIMAL:
      // append() adds characters one by one, so a dot accepted earlier in the same input counts:
      // typing "1.2.3" into an empty text gives "1.23".
      return digit || (c == "." && text_.find('.') == std::string::npos);
    case EditInputMode::ANY:
      return c != "\r";
    default:
      return c != "\n" && c != "\r";  // single-line kinds
  }
}

bool EditText::insert(const std::string& utf8) { return append(utf8, true); }

bool EditText::append(const std::string& utf8, bool filtered) {
  bool changed = false;
  size_t length = utf8Length(text_);
  for (const std::string& c : splitUtf8(utf8)) {
    // With a limit of 3 and "ab" stored, inserting "cde" adds "c" and stops at "d".
    if (maxLength_ > 0 && length >= static_cast<size_t>(maxLength_)) break;
    if (filtered && !accepts(c)) continue;
    text_ += c;
    ++length;
    changed = true;
  }
  return changed;
}

void EditText::setText(const std::string& utf8) {
  text_.clear();
  append(utf8, false);
}

bool EditText::backspace() {
  if (text_.empty()) return false;
  popBackUtf8(text_);
  return true;
}

void EditText::setMaxLength(int characters) {
  maxLength_ = characters;
  if (maxLength_ > 0 && utf8Length(text_) > static_cast<size_t>(maxLength_)) setText(text_);
}

std::string EditText::displayText() const {
  if (!isPassword()) return text_;
  std::string masked;
  // Counts characters, not bytes, so a two-byte letter shows one mask.
  for (size_t i = 0, n = utf8Length(text_); i < n; ++i) masked += kPasswordMask;
  return masked;
}

}  // namespace engine::ui
