// Script action records: the steps a skin element may hold to animate its widget
// (wait, move, fade, scale, rotate, show, play a sound, create a widget, call a
// button's callbacks, start another action...). Every action element of a skin file
// makes one record of the kind its element name names; nested action elements become
// its followers, started together when it finishes.
// Words: random float / random point = a value of the shared syntax drawn when the
// action starts (a fixed value, a range with a step of 0.1, or a user-info key of the
// running widget). Saved action = one that starts only by name.
// Limits: records are made while a skin file is read and never destroyed (skin copies
// share them); main thread only. Depends on GameLib/Game/Script (value syntax).
#pragma once

#include <string>
#include <vector>

#include "GameLib/Game/Script/AttributeDict.h"
#include "GameLib/Game/Script/ScriptValueTypes.h"
#include "engine/core/geometry.h"

class YarlActionInfo;
using YarlActionList = std::vector<YarlActionInfo*>;

// The base kind ("EmptyAction"): no step of its own, only followers.
class YarlActionInfo {
 public:
  virtual ~YarlActionInfo() = default;
  // Fills the fields the kind adds, from the element's attributes.
  virtual void readKind(const utility::AttributeDict& atts) { (void)atts; }

  std::string name;
  std::string type = "EmptyAction";
  bool saved = false;
  bool repeat = false;  // read and kept; no effect
  YarlActionInfo* parent = nullptr;
  YarlActionList followers;
};

// Makes the record of the kind an element names, with its type set; null for an
// element name that is not an action. The record is kept for the whole process.
YarlActionInfo* createYarlActionInfo(const std::string& elementName);

// Deletes every record made so far. Only for a process that holds no skin, widget or
// running action made from them any more (a fuzz run between inputs), since those keep
// plain pointers to the records.
void releaseYarlActionRecords();
// Whether the element name is one of the action kinds.
bool isYarlActionElement(const std::string& elementName);

struct YarlActionWaiteTime : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  RandFloat time;
};

struct YarlActionSetPos : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  RandPos pos;
};

struct YarlActionRemoveSelf : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  int parentTag = 0;
};

struct YarlActionSetVisible : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  bool visible = false;
};

struct YarlActionStopAllAction : YarlActionInfo {};

struct YarlActionSetOder : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  int oder = 0;
};

struct YarlActionSplineTo : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  RandFloat time;
  RandFloat tension;
  std::vector<RandPos> points;  // "Pos0", "Pos1", ... up to the first absent one
};

// Shared by the absolute and relative Bezier kinds.
struct YarlActionBizer : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  RandFloat time;
  RandPos pos1;
  RandPos destPos;
};
struct YarlActionBizerTo : YarlActionBizer {};
struct YarlActionBizerBy : YarlActionBizer {};

struct YarlActionMoveTo : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  RandFloat time;
  RandPos pos;
  bool destX = false;
  bool destY = false;
};

struct YarlActionMoveBy : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  RandFloat time;
  RandPos pos;
};

struct YarlActionMoveToBySpd : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  RandFloat moveSpd;  // points per second
  RandPos pos;
  bool destX = false;
  bool destY = false;
};

struct YarlActionGravity : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  RandFloat time;
  RandFloat gravity;
};

// One random float read from one attribute ("Scale", "Percent", "Aple", "Rota").
struct YarlActionOneValue : YarlActionInfo {
  explicit YarlActionOneValue(const char* key) : key_(key) {}
  void readKind(const utility::AttributeDict& atts) override;
  RandFloat value;

 private:
  const char* key_;
};

// A duration ("Time") and one random float.
struct YarlActionTimedValue : YarlActionInfo {
  explicit YarlActionTimedValue(const char* key) : key_(key) {}
  void readKind(const utility::AttributeDict& atts) override;
  RandFloat time;
  RandFloat value;

 private:
  const char* key_;
};

struct YarlActionSetScale : YarlActionOneValue {
  YarlActionSetScale() : YarlActionOneValue("Scale") {}
};
struct YarlActionScaleTo : YarlActionTimedValue {
  YarlActionScaleTo() : YarlActionTimedValue("Scale") {}
};
struct YarlActionScaleXTo : YarlActionTimedValue {
  YarlActionScaleXTo() : YarlActionTimedValue("ScaleX") {}
};
struct YarlActionScaleYTo : YarlActionTimedValue {
  YarlActionScaleYTo() : YarlActionTimedValue("ScaleY") {}
};
struct YarlActionSetProgress : YarlActionOneValue {
  YarlActionSetProgress() : YarlActionOneValue("Percent") {}
};
struct YarlActionProgressTo : YarlActionTimedValue {
  YarlActionProgressTo() : YarlActionTimedValue("Percent") {}
};
struct YarlActionSetAple : YarlActionOneValue {
  YarlActionSetAple() : YarlActionOneValue("Aple") {}
};
struct YarlActionApleTo : YarlActionTimedValue {
  YarlActionApleTo() : YarlActionTimedValue("Aple") {}
};
struct YarlActionSetRota : YarlActionOneValue {
  YarlActionSetRota() : YarlActionOneValue("Rota") {}
};
struct YarlActionRotaTo : YarlActionTimedValue {
  YarlActionRotaTo() : YarlActionTimedValue("Rota") {}
};
struct YarlActionRotaBy : YarlActionTimedValue {
  YarlActionRotaBy() : YarlActionTimedValue("Rota") {}
};

// "Size": a random point read as width and height.
struct YarlActionSetSize : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  RandPos size;
};

struct YarlActionSizeTo : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  RandFloat time;
  RandPos size;
};

struct YarlActionCreateWidget : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  engine::Vec2 offectPos;
  std::string widgetName;
  bool rootNode = false;
};

struct YarlActionRunAnim : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  std::string animName;
};

struct YarlActionPlaySound : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  std::string soundName;
};

struct YarlActionSetTxt : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  std::string txt;
};

struct YarlActionCallAction : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  std::string otherNodeName;
  std::string selfActionName;
  std::string otherActionName;
  std::string actionParentName;
};

struct YarlActionCallButton : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  std::string buttonName;
};

struct YarlActionSetImage : YarlActionInfo {
  void readKind(const utility::AttributeDict& atts) override;
  UserString imageFile;
};
