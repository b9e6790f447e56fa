// Widget functions: texts of text widgets, edit boxes, character-map labels, buttons,
// and text patterns held in user strings.
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetKindAdapters.h"
#include "engine/core/log.h"
#include "engine/render/label_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/text.h"

using engine::Node;
namespace ui = engine::ui;

namespace {

// The failure is reported under the caller's name, so "setButtonTxt" with the missing child "Ok"
// gives the message "setButtonTxt Ok". The null is still returned, so a caller must test it or
// pass it to a dynamic_cast, which turns null into null.
Node* named(Node* node, const std::string& name, const char* what) {
  Node* widget = WidgetFun::getChildWidget(node, name);
  KIV_CHECK(widget != nullptr, std::string(what) + " " + name);
  return widget;
}

}  // namespace

// A null node takes the same path as a node of another class: dynamic_cast gives null for both,
// the check fails and no text is changed.
void WidgetFun::setTextStr(Node* node, const std::string& text) {
  auto* widget = dynamic_cast<ui::Text*>(node);
  if (!KIV_CHECK(widget != nullptr, "setText: not a text " + text)) return;
  widget->setString(text);
}

void WidgetFun::setTextStr(Node* node, const std::string& name, const std::string& text) {
  if (Node* widget = named(node, name, "setText")) setTextStr(widget, text);
}

std::string WidgetFun::getText(Node* node, const std::string& name) {
  auto* widget = dynamic_cast<ui::Text*>(getChildWidgetByName(node, name));
  // One check covers a missing child and a child that is not a text, because casting null gives
  // null again. The caller gets an empty string in both cases, the same as for a text that is
  // really empty.
  if (!KIV_CHECK(widget != nullptr, "getText " + name)) return "";
  return widget->getString();
}

void WidgetFun::setTextColor(Node* node, const std::string& colour) {
  auto* widget = dynamic_cast<ui::Text*>(node);
  if (!KIV_CHECK(widget != nullptr, "setTextColor: not a text")) return;
  // Alpha is fixed at 255, so the string decides only the colour and the text becomes opaque.
  widget->setTextColor(engine::Color4B(utility::parseColour(colour), 255));
}

void WidgetFun::setTextColor(Node* node, const std::string& name, const std::string& colour) {
  if (Node* widget = named(node, name, "setTextColor")) setTextColor(widget, colour);
}

void WidgetFun::setTextColor(Node* node, const std::string& name, const engine::Color3B& colour) {
  // The cast is done here rather than in the node overload because the colour is already parsed. A
  // missing child fails two checks, the one in named() and the one below.
  auto* widget = dynamic_cast<ui::Text*>(named(node, name, "setTextColor"));
  if (!KIV_CHECK(widget != nullptr, "setTextColor: not a text " + name)) return;
  widget->setTextColor(engine::Color4B(colour, 255));
}

void WidgetFun::setColorText(Node* node, const std::string& text) {
  // The adapter does the cast and answers false for another class, which keeps the colour text
  // class out of this code.
  KIV_CHECK(widget_kinds::setColorTxt(node, text), "setColorText: not a colour text");
}

void WidgetFun::setEditeText(Node* node, const std::string& text) {
  auto* box = dynamic_cast<ui::EditBox*>(node);
  if (!KIV_CHECK(box != nullptr, "setEditeText: not an edit box")) return;
  box->setText(text);
}

void WidgetFun::setEditeText(Node* node, const std::string& name, const std::string& text) {
  if (Node* widget = named(node, name, "setEditeText")) setEditeText(widget, text);
}

std::string WidgetFun::getEditeText(Node* node, const std::string& name) {
  auto* box = dynamic_cast<ui::EditBox*>(named(node, name, "getEditeText"));
  // An empty result may mean an empty box, a missing child or a widget of another class; only the
  // last two fail a check.
  if (!KIV_CHECK(box != nullptr, "getEditeText: not an edit box " + name)) return "";
  return box->getText();
}

void WidgetFun::SetEditReturnAction(Node* node, std::function<void()> action) {
  // The action is moved into the adapter whatever the outcome, so on a node of the wrong class it
  // is simply dropped.
  KIV_CHECK(widget_kinds::setEditReturnAction(node, std::move(action)), "SetEditReturnAction: not an edit widget");
}

void WidgetFun::setAtlasTxt(Node* node, const std::string& text) {
  auto* label = dynamic_cast<engine::LabelAtlas*>(node);
  if (!KIV_CHECK(label != nullptr, "setAtlasTxt: not a character-map label")) return;
  label->setString(text);
}

void WidgetFun::setAtlasTxt(Node* node, const std::string& name, const std::string& text) {
  if (Node* widget = named(node, name, "setAtlasTxt")) setAtlasTxt(widget, text);
}

void WidgetFun::setAtlasActionTxt(Node* node, int value) {
  // Needs the rolling label class. A character-map label created without rolling is refused here
  // and takes its text through setAtlasTxt instead.
  KIV_CHECK(widget_kinds::setAtlasValue(node, value), "setAtlasActionTxt: not a rolling label");
}

void WidgetFun::setAtlasActionTxt(Node* node, const std::string& name, int value) {
  if (Node* widget = named(node, name, "setAtlasActionTxt")) setAtlasActionTxt(widget, value);
}

int WidgetFun::getAtlasActionTxt(Node* node) {
  auto* label = dynamic_cast<engine::LabelAtlas*>(node);
  // The number is parsed back from the string the label holds at this moment. A result of 0 can
  // therefore be a real 0 or a node of the wrong class.
  if (!KIV_CHECK(label != nullptr, "getAtlasActionTxt: not a character-map label")) return 0;
  return utility::parseInt(label->getString());
}

void WidgetFun::setButtonTxt(Node* node, const std::string& text) {
  auto* button = dynamic_cast<ui::Button*>(node);
  if (!KIV_CHECK(button != nullptr, "setButtonTxt: not a button")) return;
  button->setTitleText(text);
}

void WidgetFun::setButtonTxt(Node* node, const std::string& name, const std::string& text) {
  if (Node* widget = named(node, name, "setButtonTxt")) setButtonTxt(widget, text);
}

std::string WidgetFun::getButtonTxt(Node* node) {
  auto* button = dynamic_cast<ui::Button*>(node);
  if (!KIV_CHECK(button != nullptr, "getButtonTxt: not a button")) return "";
  return button->getTitleText();
}

void WidgetFun::setPlaceTextKey(Node* node, const std::string& key, const std::string& value) {
  // The pattern is read again from the user string on each call, not from the text on show, so the
  // mark is still there for the next value. With the pattern "Lv.#", the value "5" shows "Lv.5"
  // and a later "6" shows "Lv.6".
  std::string pattern = getWidgetUserInfo(node, key);
  setTextStr(node, utility::StringReplace(pattern, "#", value, false));
}

// The two marks are the pattern's: a "#" inside the first value is not filled again.
void WidgetFun::setPlaceTextKey2(Node* node, const std::string& key, const std::string& a, const std::string& b) {
  std::string text = getWidgetUserInfo(node, key);
  size_t at = text.find('#');
  if (at != std::string::npos) {
    text.replace(at, 1, a);
    // The search resumes after the inserted value. For "#/#" with "3" and "10", the first mark is
    // at 0, the text becomes "3/#", the search starts at 1, finds the mark at 2 and gives "3/10".
    // A pattern with one mark leaves the second value unused, and one with none is shown as it is.
    at = text.find('#', at + a.size());
    if (at != std::string::npos) text.replace(at, 1, b);
  }
  setTextStr(node, text);
}

// "Txt" is the fixed user string key under which a widget keeps its default pattern.
void WidgetFun::setPlaceText(Node* node, const std::string& value) { setPlaceTextKey(node, "Txt", value); }

void WidgetFun::setPlaceText(Node* node, const std::string& name, const std::string& value) {
  // The pattern comes from the named child's own user strings, not from those of the node passed
  // in.
  if (Node* widget = named(node, name, "setPlaceText")) setPlaceText(widget, value);
}
