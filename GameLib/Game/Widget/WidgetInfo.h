// Widget records: one WidgetInfo per widget element of a skin file (a skin is the
// top-level record and its tree of children). A record keeps the element's name,
// kind (the element name), z-order, user strings, action bindings, properties,
// children and the script actions found inside it. The 21 kinds below add the
// attributes of their own element.
// Words: skin = a registered top-level record; kind = the element name ("WidgetButton").
// Copies: copyNode() copies one record (children shared, not owned by the copy);
// copyAll() deep-copies the widget tree while script actions stay shared with the
// template (they belong to nobody and live for the process).
// Limits: main thread only. Depends on GameLib/Game/Script (AttributeDict).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "GameLib/Game/Script/AttributeDict.h"
#include "engine/core/geometry.h"

class YarlActionInfo;

struct stringKeyValue {
  std::string Key;
  std::string Value;
};

// An image reference: a file alone, or "file:x y w h" for a part of the image.
struct WidgeTextureInfo {
  std::string kFile;
  engine::Rect kRect;
  bool bHaveRect = false;
};

class WidgetInfo {
 public:
  WidgetInfo() = default;
  virtual ~WidgetInfo();
  // A new record of the same kind with every field copied; the children are the same
  // pointers (not owned by the copy until copyAll replaces them).
  virtual WidgetInfo* copyNode() const;
  // copyNode() with the children replaced by their own deep copies.
  WidgetInfo* copyAll() const;
  // Reads the kind's own attributes (the base kind has none).
  virtual void readAttributes(const utility::AttributeDict& atts) { (void)atts; }

  std::string kName;
  std::string kType;
  int iOder = 0;
  std::map<std::string, std::string> kUserInfo;  // a repeated key keeps its first value
  std::vector<stringKeyValue> kAction;           // action bindings, file order
  std::vector<stringKeyValue> kProperty;         // file order, repeats kept
  std::vector<WidgetInfo*> kChild;
  std::vector<YarlActionInfo*> kActionList;  // shared, not owned

 protected:
  WidgetInfo(const WidgetInfo&) = default;
  bool bOwnsChildren = true;
};

// copyNode() for each kind.
template <class Kind>
class WidgetInfoKind : public WidgetInfo {
 public:
  WidgetInfo* copyNode() const override {
    Kind* copy = new Kind(static_cast<const Kind&>(*this));
    copy->bOwnsChildren = false;
    return copy;
  }
};

class WidgetImagic : public WidgetInfoKind<WidgetImagic> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  WidgeTextureInfo kTexture;
  bool bUsePixWidth = false;
};

class WidgetNode : public WidgetInfoKind<WidgetNode> {};
class WidgetNodeUI : public WidgetInfoKind<WidgetNodeUI> {};

class WidgetTxt : public WidgetInfoKind<WidgetTxt> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  std::string kShowTxt;
  std::string kFontName;
  int iFontSize = 0;
};

class WidgetColorTxt : public WidgetInfoKind<WidgetColorTxt> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  std::string kFontName;
  int iFontSize = 0;
  engine::Size kDimensions;
};

class WidgetTxtAtlas : public WidgetInfoKind<WidgetTxtAtlas> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  std::string kShowTxt;
  std::string kTexture;
  int iWidth = 0;
  int iHeight = 0;
  int iStartChar = 0;
  bool bActionNum = false;
};

class WidgetEdit : public WidgetInfoKind<WidgetEdit> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  std::string kBackTexture;
  std::string kShowTxt;
  std::string kFontName;
  int iFontSize = 0;
  engine::Size kSize;
};

class WidgetButton : public WidgetInfoKind<WidgetButton> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  std::string kNomalTexture;
  std::string kPressTexture;  // an image, "AutoPress" or "ActionPress"
  std::string kDisableTexture;
  bool bUseViewMenu = false;
  std::string kShowTxt;
  std::string kFontName;
  int iFontSize = 0;
};

class WidgetCheckBox : public WidgetInfoKind<WidgetCheckBox> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  std::string kUnSelectTexture;
  std::string kSelectTexture;
};

class WidgetSelectBox : public WidgetInfoKind<WidgetSelectBox> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  std::string kUnSelectTexture;
  std::string kSelectTexture;
};

class WidgetSider : public WidgetInfoKind<WidgetSider> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  std::string kNomalTexture;
  std::string kPressTexture;
  std::string kDisableTexture;
  float fMaxValue = 0;
  float fMaxPosY = 0;
  bool bMoveByX = false;
};

class WidgetProgressBar : public WidgetInfoKind<WidgetProgressBar> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  std::string kBackTexture;
  std::string kBarTexture;
  std::string kShowTxt;
  std::string kFontName;
  int iFontSize = 0;
};

class WidgetProgressTimer : public WidgetInfoKind<WidgetProgressTimer> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  std::string kTexture;
};

class Widget9Sprite : public WidgetInfoKind<Widget9Sprite> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  std::string kBackTexture;
  engine::Size kSize;
  engine::Rect kInsetsRect;
};

class WidgetList : public WidgetInfoKind<WidgetList> {};
class WidgetRichText : public WidgetInfoKind<WidgetRichText> {};

class WidgetAnimation : public WidgetInfoKind<WidgetAnimation> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  std::string kPlistFile;
  std::string kImgFile;
};

class WidgetPanle : public WidgetInfoKind<WidgetPanle> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  engine::Size kSize;
  engine::Color3B kColor;
};

class WidgetSwitch_Button : public WidgetInfoKind<WidgetSwitch_Button> {};
class WidgetLayout : public WidgetInfoKind<WidgetLayout> {};

class WidgetClipper : public WidgetInfoKind<WidgetClipper> {
 public:
  void readAttributes(const utility::AttributeDict& atts) override;
  engine::Size kSize;
};

// A new, empty record of the kind named by a widget element; null for other names.
WidgetInfo* createWidgetInfoByType(const std::string& elementName);
bool isWidgetInfoType(const std::string& elementName);
