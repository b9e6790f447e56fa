// A one-line text entry: a nine-slice background, the text (or, while empty, the
// placeholder in its own colour) as a label, and keyboard input on the desktop through
// TextInput. A released touch on the box opens it for editing (it takes the keyboard
// focus); the return key or closeKeyboard() ends editing; another box taking the focus
// ends it too. The text obeys EditText: input mode, password display, maximum length.
// Depends on engine/ui (Widget, EditText, TextInput) and engine/render (Scale9Sprite,
// Label).
#pragma once

#include <string>

#include "engine/ui/edit_text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/widget.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class EditBox;

// Told about editing; every call but the return has an empty default.
class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox*) {}
  virtual void editBoxEditingDidEnd(EditBox*) {}
  virtual void editBoxTextChanged(EditBox*, const std::string& text) { (void)text; }
  virtual void editBoxReturn(EditBox* editBox) = 0;
};

class EditBox : public Widget, public TextInputReceiver {
 public:
  using InputMode = EditInputMode;
  using InputFlag = EditInputFlag;

  // A box of `size` over the background (retained; may be null for none).
  static EditBox* create(const Size& size, Scale9Sprite* background);
  bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);
  ~EditBox() override;

  void setText(const std::string& text);
  const std::string& getText() const { return model_.text(); }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setPlaceholderFontColor(const Color3B& color);
  void setPlaceholderFontColor(const Color4B& color);
  void setFontColor(const Color3B& color);
  void setFontColor(const Color4B& color);
  void setFontName(const std::string& name);
  void setFontSize(int size);
  void setPlaceholderFontName(const std::string& name);
  void setPlaceholderFontSize(int size);
  void setMaxLength(int characters) { model_.setMaxLength(characters); refreshLabel(); }
  int getMaxLength() const { return model_.maxLength(); }
  void setInputMode(InputMode mode) { model_.setInputMode(mode); }
  InputMode getInputMode() const { return model_.inputMode(); }
  void setInputFlag(InputFlag flag) { model_.setInputFlag(flag); refreshLabel(); }
  InputFlag getInputFlag() const { return model_.inputFlag(); }
  void setReturnType(KeyboardReturnType type) { returnType_ = type; }
  KeyboardReturnType getReturnType() const { return returnType_; }
  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
  EditBoxDelegate* getDelegate() const { return delegate_; }

  // Starts editing (takes the keyboard focus) and ends it.
  void openKeyboard();
  void closeKeyboard();
  bool isEditing() const { return editing_; }

  void setContentSize(const Size& size) override;
  void onExit() override;

  // What the label shows now (masked text, or the placeholder).
  std::string getDisplayedText() const;
  Label* getLabel() const { return label_; }
  Scale9Sprite* getBackground() const { return background_; }

  // TextInputReceiver
  void onTextTyped(const std::string& utf8) override;
  void onBackspace() override;
  void onReturn() override;
  void onFocusLost() override;

 protected:
  void releaseUpEvent() override;

 private:
  void refreshLabel();
  void layoutChildren();
  void endEditing();

  EditText model_;
  std::string placeholder_;
  Color4B fontColor_{255, 255, 255, 255};
  Color4B placeholderColor_{170, 170, 170, 255};
  std::string fontName_ = "Helvetica", placeholderFontName_ = "Helvetica";
  int fontSize_ = 20, placeholderFontSize_ = 20;
  KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
  EditBoxDelegate* delegate_ = nullptr;
  bool editing_ = false;
  Scale9Sprite* background_ = nullptr;
  Label* label_ = nullptr;
};

}  // namespace engine::ui
