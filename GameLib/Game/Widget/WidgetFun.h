// Widget functions: how screens and games find and change the widgets a scene file
// built. Most functions come in two forms: on the widget node itself, and on a parent
// node plus a widget name (found with getChildWidget: a name, or "outer:inner").
// A widget that is missing or of the wrong class is reported as a failed assertion
// and nothing changes; getters then give "Not Find", "", 0, false or a zero size.
// Words: record = the node's WidgetUserInfo; name = the record's instance name.
// Limits: main thread only; no state of its own.
// Depends on WidgetManager, WidgetUserInfo, engine/render, engine/ui, GameLib/Game/Script.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Widget/WidgetInfo.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace engine {
// Forward declarations are enough because the signatures below use these classes only as pointers.
// Code that calls methods on the results needs the engine headers itself.
class Sprite;
class SpriteFrame;
class MenuItemImage;
namespace ui {
class ListView;
}
}  // namespace engine

// All members are static, so the class serves as a namespace. A named form looks its widget up
// below the given node, and most then call the node form, where the class check and the change are
// made. The given node itself counts as a match, so passing the widget together with its own name
// also works.
class WidgetFun {
 public:
  // Getters return this as ordinary text, so a stored value of "Not Find" cannot be told from a
  // missing key. Compare the returned string by content, not by pointer.
  static const char* kNotFind;  // "Not Find"

  // Finding widgets.
  static WidgetUserInfo* getUserInfo(engine::Node* node);
  // Returns null without an assertion for a null node or an unknown name, which makes it usable as
  // a test for existence. A colon in the name has no special meaning here.
  static engine::Node* getChildWidgetByName(engine::Node* node, const std::string& name);
  // Also returns null quietly. The assertion for a missing widget comes from the functions that
  // call it.
  static engine::Node* getChildWidget(engine::Node* node, const std::string& path);
  // The outer widget, then the inner one below it.
  static engine::Node* getChildWidgetSkin(engine::Node* node, const std::string& outer, const std::string& inner);
  // Null comes back for a missing widget as well as for one that is not a list view, so test the
  // result before using it.
  static engine::ui::ListView* getListViewWidget(engine::Node* node, const std::string& name);

  // User strings.
  static std::string getWidgetUserInfo(engine::Node* node, const std::string& key);
  // With three arguments the middle one is the widget name and the last one the key. With two
  // arguments the string is the key.
  static std::string getWidgetUserInfo(engine::Node* node, const std::string& name, const std::string& key);
  // Gives the node a record first if it has none, so plain nodes can carry user strings too.
  static void setWidgetUserInfo(engine::Node* node, const std::string& key, const std::string& value);
  static void setWidgetUserInfo(engine::Node* node, const std::string& name, const std::string& key,
                                const std::string& value);
  // Accepts a null record and gives "Not Find" for it, so the result of getUserInfo can be passed
  // on unchecked.
  static std::string getUserInfoValue(WidgetUserInfo* info, const std::string& key);
  // Converts the text that getUserInfoValue returns. For a missing key the parser therefore
  // receives "Not Find" and decides the number.
  static int getUserInfoInt(WidgetUserInfo* info, const std::string& key);
  // Changes the record's name, which is what the find functions compare. After the call the node
  // is no longer found under its old name.
  static void setName(engine::Node* node, const std::string& name);

  // Properties.
  static void setWidgetProperty(engine::Node* node, const std::string& key, const std::string& value);
  static void setWidgetProperty(engine::Node* node, const std::string& name, const std::string& key,
                                const std::string& value);

  // Text.
  template <class T>
  static void setText(engine::Node* node, const T& value) {
    // The value becomes text here, so any type that utility::toString accepts can be passed and
    // the text code handles strings only.
    setTextStr(node, utility::toString(value));
  }
  template <class T>
  static void setText(engine::Node* node, const std::string& name, const T& value) {
    setTextStr(node, name, utility::toString(value));
  }
  // String literals and const char* values choose this overload over the template. Null becomes
  // empty text, because building a std::string from a null pointer is undefined.
  static void setText(engine::Node* node, const char* value) { setTextStr(node, std::string(value ? value : "")); }
  static void setText(engine::Node* node, const std::string& name, const char* value) {
    setTextStr(node, name, std::string(value ? value : ""));
  }
  static void setTextStr(engine::Node* node, const std::string& text);
  static void setTextStr(engine::Node* node, const std::string& name, const std::string& text);
  static std::string getText(engine::Node* node, const std::string& name);
  static void setTextColor(engine::Node* node, const std::string& colour);
  static void setTextColor(engine::Node* node, const std::string& name, const std::string& colour);
  static void setTextColor(engine::Node* node, const std::string& name, const engine::Color3B& colour);
  static void setColorText(engine::Node* node, const std::string& text);
  static void setEditeText(engine::Node* node, const std::string& text);
  static void setEditeText(engine::Node* node, const std::string& name, const std::string& text);
  static std::string getEditeText(engine::Node* node, const std::string& name);
  static void SetEditReturnAction(engine::Node* node, std::function<void()> action);
  static void setAtlasTxt(engine::Node* node, const std::string& text);
  static void setAtlasTxt(engine::Node* node, const std::string& name, const std::string& text);
  static void setAtlasActionTxt(engine::Node* node, int value);
  static void setAtlasActionTxt(engine::Node* node, const std::string& name, int value);
  static int getAtlasActionTxt(engine::Node* node);
  static void setButtonTxt(engine::Node* node, const std::string& text);
  static void setButtonTxt(engine::Node* node, const std::string& name, const std::string& text);
  static std::string getButtonTxt(engine::Node* node);
  static void setPlaceTextKey(engine::Node* node, const std::string& key, const std::string& value);
  static void setPlaceTextKey2(engine::Node* node, const std::string& key, const std::string& a,
                               const std::string& b);
  static void setPlaceText(engine::Node* node, const std::string& value);
  static void setPlaceText(engine::Node* node, const std::string& name, const std::string& value);

  // Images.
  static engine::Sprite* createSprite(const std::string& file);
  // Loads the file and then cuts out the rectangle if the reference has one. The file name must be
  // set, since a rectangle alone creates nothing.
  static engine::Sprite* createSprite(const WidgeTextureInfo& texture);
  // Reads "file" or "file:rectangle". Text with more than one colon fails an assertion and gives a
  // reference with nothing filled in.
  static WidgeTextureInfo paseTextureInfo(const std::string& text);
  // With an empty file name the sprite keeps its picture and only the rectangle is applied. A null
  // sprite is ignored.
  static void setTexture(engine::Sprite* sprite, const WidgeTextureInfo& texture);
  static engine::SpriteFrame* getFrame(const std::string& name);
  static engine::MenuItemImage* createMenu(const std::string& normal, const std::string& selected,
                                           const std::string& disabled);
  // A nonzero keepSize rescales the new picture to the size shown before, while 0 leaves the scale
  // alone. The default exists in this form only, so the named form needs all four arguments.
  static void setImagic(engine::Node* node, const std::string& file, int keepSize = 0);
  static void setImagic(engine::Node* node, const std::string& name, const std::string& file, int keepSize);
  // The factor runs from 0, fully transparent, to 1, fully opaque. Values outside are clamped.
  static void setImagicAple(engine::Node* node, float factor);
  // The percent is a fraction from 0 to 1. Passing 50 is clamped to 1 and shows the whole picture.
  static void setImagicPercent(engine::Node* node, float percent);
  // The key is looked up in the node's own user strings, and the value found there is the image
  // file to load.
  static void setPlaceImagicKey(engine::Node* node, const std::string& key);
  // A nonzero autoPress uses the file for the pressed state as well. With 0 the pressed picture is
  // not touched.
  static void setButtonImagic(engine::Node* node, const std::string& file, int autoPress);
  static void setButtonImagic(engine::Node* node, const std::string& name, const std::string& file, int autoPress);
  static void useMaskSprite(engine::Node* node, const std::string& maskFile);
  // Covers the node and everything below it, and passes over nodes that take no mask without an
  // assertion.
  static void useMaskSpriteAll(engine::Node* node, const std::string& maskFile);
  static void set9Size(engine::Node* node, const engine::Size& size);
  static void set9Size(engine::Node* node, const std::string& name, const engine::Size& size);
  static void setFace(engine::Node* node, const std::string& frames);
  static void runAnim(engine::Node* node, const std::string& frames);
  static void runAnim(engine::Node* node, const std::string& name, const std::string& frames);

  // Visibility, state and layout.
  static void setVisible(engine::Node* node, bool visible);
  static void setVisible(engine::Node* node, const std::string& name, bool visible);
  static bool isWidgetVisble(engine::Node* node, const std::string& name);
  // A second call on the same node replaces the pending one, so only the latest time and
  // visibility count.
  static void setVisibleByTime(engine::Node* node, float seconds, bool visible);
  // Works on any UI widget and switches its bright, enabled and touch states together.
  // setButtonEnabled accepts buttons only and changes just the enabled state.
  static void setEnable(engine::Node* node, bool enabled);
  static void setEnable(engine::Node* node, const std::string& name, bool enabled);
  static void setButtonEnabled(engine::Node* node, bool enabled);
  static void setButtonEnabled(engine::Node* node, const std::string& name, bool enabled);
  static void setChecked(engine::Node* node, bool checked);
  static void setChecked(engine::Node* node, const std::string& name, bool checked);
  static bool isChecked(engine::Node* node);
  static bool isChecked(engine::Node* node, const std::string& name);
  static void setSelectBoxTag(engine::Node* node, const std::string& name, int tag);
  // The name is matched as a whole here, as it is in setSelectStatus and getPos, so the
  // "outer:inner" form is not split.
  static void addSelectBoxCB(engine::Node* node, const std::string& name,
                             std::function<void(engine::Node*, bool)> fun);
  static void addSelectBoxCB(engine::Node* node, const std::string& name,
                             std::function<void(engine::Node*, bool)> fun, int tag);
  static void setSelectStatus(engine::Node* node, const std::string& name, bool selected);
  static void setProgress(engine::Node* node, const std::string& name, float value, float maximum);
  static void setSliderMenuActValue(engine::Node* node, const std::string& name, float value);
  // Gives the horizontal scale only. A missing widget gives 0, not 1.
  static float getWidgetScale(engine::Node* node, const std::string& name);
  static void setWidgetScale(engine::Node* node, const std::string& name, float scale);
  // Gives the content size without the scale, so a widget of width 100 at scale 0.5 still reports
  // 100.
  static engine::Size getWidgetSize(engine::Node* node, const std::string& name);
  static engine::Vec2 getWidgetPoint(engine::Node* node);
  static engine::Vec2 getPos(engine::Node* node, const std::string& name);
  static void setPos(engine::Node* node, const engine::Vec2& point);
  static void setPos(engine::Node* node, const std::string& name, const engine::Vec2& point);
  // Shifts the widget from wherever it stands now, so each further call moves it again. Call it
  // once after placing the widget.
  static void setLabelKeepLeft(engine::Node* node, const std::string& name);
  // The widget is searched below node, while leftNode is used directly. Their x values are
  // combined without conversion, so both need the same parent to line up.
  static void setNodeKeepAfter(engine::Node* node, engine::Node* leftNode, const std::string& name);
  static bool isSpriteTouched(engine::Node* sprite, const engine::Vec2& worldPoint);

  // Animations and script actions.
  static void CallAction(engine::Node* node, const std::string& action);
  static void CallAction(engine::Node* node, const std::string& name, const std::string& action);
  static void ActionStart(engine::Node* node);
  static void ActionStart(engine::Node* node, const std::string& name);
  static void ActionEnd(engine::Node* node);
  static void ActionEnd(engine::Node* node, const std::string& name);
  // Stops everything already running on the node before the new action starts. CallAction leaves
  // running actions alone.
  static void runWidgetAction(engine::Node* node, const std::string& action);
  static void runWidgetAction(engine::Node* node, const std::string& name, const std::string& action);
  static void FadeIn(engine::Node* node, float delay, float seconds);
  static void ScaleTo(engine::Node* node, float delay, float seconds, float from, float to);
  // The wait is an action on the node, so stopping the node's actions, as runWidgetAction does,
  // also cancels the callback.
  static void WaiteCall(engine::Node* node, float delay, std::function<void()> action);
  // Only the raw target pointer is kept until the delay has passed, so the target must live that
  // long or the action must be stopped first through its tag.
  template <class Target>
  static void CallFuncN(engine::Node* node, float delay, Target* target, void (Target::*fun)(engine::Node*),
                        int tag) {
    CallFuncNFun(node, delay, [target, fun](engine::Node* n) { (target->*fun)(n); }, tag);
  }
  // The callback receives the node it ran on, so one function can serve several nodes.
  static void CallFuncNFun(engine::Node* node, float delay, std::function<void(engine::Node*)> fun, int tag);

  // Kept for the screens that call them; they only check their arguments.
  static void AnimStart(engine::Node* node, const std::string& name);
  static void AnimStop(engine::Node* node, const std::string& name);
  static void setColorIdexTxt(engine::Node* node, const std::string& name, int index);
  static engine::Node* createMaskedSprite(const std::string& file, const std::string& mask);

  // Installs the node user-info reader of the script helpers (done by WidgetManager).
  static void installUserInfoReader();
};
