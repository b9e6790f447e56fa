/*
 * Creates the typed record for a widget element, fills it from the element's attributes and copies
 * or frees whole record trees. An element name is looked up in one table of makers, and the new
 * record's readAttributes then moves the kind's own attributes into its fields, mostly as raw
 * strings that are interpreted when the widget is built. Ownership runs down the tree: a fresh
 * record deletes its children, a single-record copy does not, and a deep copy owns its new
 * children again.
 */
#include "GameLib/Game/Widget/WidgetInfo.h"

#include <functional>

#include "GameLib/Game/Widget/WidgetFun.h"

using namespace utility;

// Deleting an owning record frees its tree, as each child's destructor does the same for its own
// children. A copy from copyNode() leaves the children alone, so its child pointers are good only
// while the original tree lives.
WidgetInfo::~WidgetInfo() {
  if (!bOwnsChildren) return;
  for (WidgetInfo* child : kChild) delete child;
}

WidgetInfo* WidgetInfo::copyNode() const {
  WidgetInfo* copy = new WidgetInfo(*this);
  // The copy constructor has also copied the ownership flag. If it stayed true, both records would
  // delete the same children.
  copy->bOwnsChildren = false;
  return copy;
}

WidgetInfo* WidgetInfo::copyAll() const {
  // copyNode() is virtual, so the copy has the kind of the source although this method is written
  // once in the base class.
  WidgetInfo* copy = copyNode();
  // Drops only the borrowed pointers; the source still holds and owns those records.
  copy->kChild.clear();
  for (const WidgetInfo* child : kChild) copy->kChild.push_back(child->copyAll());
  // Ownership is turned on once the list holds new records alone. For a skin with two children
  // that have one child each, five records are created, and deleting the copy frees those five and
  // leaves the source whole.
  copy->bOwnsChildren = true;
  return copy;
}

namespace {

// A colour attribute that is absent stays at its default without a report.
engine::Color3B colourOrWhite(const char* name, const AttributeDict& atts) {
  if (atts.find(name) == atts.end()) return engine::Color3B::white();
  return valueForColour(name, atts);
}

}  // namespace

void WidgetImagic::readAttributes(const AttributeDict& atts) {
  std::string texture = valueForKey("TextureInfo", atts);
  // Without the attribute the parse is skipped and kTexture keeps an empty file name, which
  // createWidgetImagic later refuses unless UsePixWidth is set.
  if (!texture.empty()) kTexture = WidgetFun::paseTextureInfo(texture);
  bUsePixWidth = valueForBool("UsePixWidth", atts);
}

void WidgetTxt::readAttributes(const AttributeDict& atts) {
  kShowTxt = valueForKey("ShowTxt", atts);
  kFontName = valueForKey("FontName", atts);
  iFontSize = valueForInt("FontSize", atts);
}

void WidgetColorTxt::readAttributes(const AttributeDict& atts) {
  kFontName = valueForKey("FontName", atts);
  iFontSize = valueForInt("FontSize", atts);
  kDimensions = valueForSize("Dimensions", atts);
}

void WidgetTxtAtlas::readAttributes(const AttributeDict& atts) {
  kShowTxt = valueForKey("ShowTxt", atts);
  kTexture = valueForKey("Texture", atts);
  iWidth = valueForInt("Width", atts);
  iHeight = valueForInt("Height", atts);
  iStartChar = valueForInt("StartChar", atts);
  // Decides later which class is built: a rolling number label or a plain character-map label.
  bActionNum = valueForBool("ActionNum", atts);
}

void WidgetEdit::readAttributes(const AttributeDict& atts) {
  kBackTexture = valueForKey("BackTexture", atts);
  // For an edit box this text becomes the placeholder, not the content.
  kShowTxt = valueForKey("ShowTxt", atts);
  kFontName = valueForKey("FontName", atts);
  iFontSize = valueForInt("FontSize", atts);
  kSize = valueForSize("Size", atts);
}

void WidgetButton::readAttributes(const AttributeDict& atts) {
  kNomalTexture = valueForKey("NomalTexture", atts);
  // Kept as written, because the value may be a keyword instead of an image; createWidgetButton
  // tells them apart.
  kPressTexture = valueForKey("PressTexture", atts);
  kDisableTexture = valueForKey("DisableTexture", atts);
  bUseViewMenu = valueForBool("UseViewMenu", atts);
  kShowTxt = valueForKey("ShowTxt", atts);
  kFontName = valueForKey("FontName", atts);
  iFontSize = valueForInt("FontSize", atts);
}

void WidgetCheckBox::readAttributes(const AttributeDict& atts) {
  kUnSelectTexture = valueForKey("UnSelectTexture", atts);
  kSelectTexture = valueForKey("SelectTexture", atts);
}

void WidgetSelectBox::readAttributes(const AttributeDict& atts) {
  kUnSelectTexture = valueForKey("UnSelectTexture", atts);
  kSelectTexture = valueForKey("SelectTexture", atts);
}

void WidgetSider::readAttributes(const AttributeDict& atts) {
  kNomalTexture = valueForKey("NomalTexture", atts);
  kPressTexture = valueForKey("PressTexture", atts);
  kDisableTexture = valueForKey("DisableTexture", atts);
  fMaxValue = valueForFloat("MaxValue", atts);
  // Becomes the travel of the knob, also for a slider that MoveByX turns horizontal.
  fMaxPosY = valueForFloat("MaxPosY", atts);
  bMoveByX = valueForBool("MoveByX", atts);
}

void WidgetProgressBar::readAttributes(const AttributeDict& atts) {
  kBackTexture = valueForKey("BackTexture", atts);
  kBarTexture = valueForKey("BarTexture", atts);
  kShowTxt = valueForKey("ShowTxt", atts);
  kFontName = valueForKey("FontName", atts);
  iFontSize = valueForInt("FontSize", atts);
}

void WidgetProgressTimer::readAttributes(const AttributeDict& atts) { kTexture = valueForKey("Texture", atts); }

void Widget9Sprite::readAttributes(const AttributeDict& atts) {
  kBackTexture = valueForKey("BackTexture", atts);
  kSize = valueForSize("Size", atts);
  kInsetsRect = valueForRect("InsetsRect", atts);
}

void WidgetAnimation::readAttributes(const AttributeDict& atts) {
  kPlistFile = valueForKey("PlistFile", atts);
  kImgFile = valueForKey("ImgFile", atts);
}

void WidgetPanle::readAttributes(const AttributeDict& atts) {
  kSize = valueForSize("Size", atts);
  // The colour fills the whole panel, so a panel without the attribute is built as an opaque white
  // area.
  kColor = colourOrWhite("Color", atts);
}

void WidgetClipper::readAttributes(const AttributeDict& atts) { kSize = valueForSize("Size", atts); }

namespace {

using Maker = std::function<WidgetInfo*()>;

// Gives one creation function per kind. Kind must derive from WidgetInfo and have a default
// constructor, since the new pointer is returned as a base pointer.
template <class Kind>
Maker maker() {
  return [] { return new Kind(); };
}

// The table is built on the first call and shared by both lookups below. Names must match exactly,
// including case, and a new kind is unknown to them until it has a row here.
const std::map<std::string, Maker>& kindMakers() {
  static const std::map<std::string, Maker> makers = {
      {"WidgetImagic", maker<WidgetImagic>()},
      {"WidgetNode", maker<WidgetNode>()},
      {"WidgetNodeUI", maker<WidgetNodeUI>()},
      {"WidgetTxt", maker<WidgetTxt>()},
      {"WidgetColorTxt", maker<WidgetColorTxt>()},
      {"WidgetTxtAtlas", maker<WidgetTxtAtlas>()},
      {"WidgetEdit", maker<WidgetEdit>()},
      {"WidgetButton", maker<WidgetButton>()},
      {"WidgetCheckBox", maker<WidgetCheckBox>()},
      {"WidgetSelectBox", maker<WidgetSelectBox>()},
      {"WidgetSider", maker<WidgetSider>()},
      {"WidgetProgressBar", maker<WidgetProgressBar>()},
      {"WidgetProgressTimer", maker<WidgetProgressTimer>()},
      {"Widget9Sprite", maker<Widget9Sprite>()},
      {"WidgetList", maker<WidgetList>()},
      {"WidgetRichText", maker<WidgetRichText>()},
      {"WidgetAnimation", maker<WidgetAnimation>()},
      {"WidgetPanle", maker<WidgetPanle>()},
      {"WidgetSwitch_Button", maker<WidgetSwitch_Button>()},
      {"WidgetLayout", maker<WidgetLayout>()},
      {"WidgetClipper", maker<WidgetClipper>()},
  };
  return makers;
}

}  // namespace

WidgetInfo* createWidgetInfoByType(const std::string& elementName) {
  auto it = kindMakers().find(elementName);
  if (it == kindMakers().end()) return nullptr;
  WidgetInfo* info = it->second();
  // The constructors do not set the kind name, so it is stored here; copies then carry it along.
  // The caller receives the record and has to delete it or hand it to an owning parent.
  info->kType = elementName;
  return info;
}

// Answers from the same table without creating a record, so a true result means
// createWidgetInfoByType would return one.
bool isWidgetInfoType(const std::string& elementName) { return kindMakers().count(elementName) != 0; }
