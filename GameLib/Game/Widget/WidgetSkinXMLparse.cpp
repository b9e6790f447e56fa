/*
 * Turns skin markup into a tree of records while the constructor runs. Each start tag goes first
 * to the action reader, and widget elements then push an open record that receives the entries and
 * children that follow, until its end tag pops it. A null record marks a skipped subtree: nested
 * widgets below it push nulls as well, which keeps start and end tags paired.
 */
#include "GameLib/Game/Widget/WidgetSkinXMLparse.h"

#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetReadGuard.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/sprite_frame_cache.h"

using namespace utility;

namespace {
const char* kSkinChild = "WidgetSkinChild";
}  // namespace

WidgetSkinXMLparse::WidgetSkinXMLparse(const std::string& fileName) { read(fileName); }

WidgetSkinXMLparse::WidgetSkinXMLparse(const char* data, size_t size) {
  ok_ = parseGuardedDocument(data, size, "skin", this);
}

WidgetSkinXMLparse::~WidgetSkinXMLparse() {
  // Only top-level records can be orphans; registered ones and children are left alone here.
  for (const OpenRecord& record : open_) {
    if (record.orphan) delete record.info;
  }
}

void WidgetSkinXMLparse::read(const std::string& fileName) { ok_ = parseGuardedFile(fileName, this); }

// A skin may be copied when it is not still being read (a copy of itself) and is not
// too large: a chain of skins each holding two copies of the last doubles every step.
bool WidgetSkinXMLparse::copyable(const WidgetInfo* skin) const {
  for (const OpenRecord& record : open_) {
    if (!KIV_CHECK(record.info != skin, "WidgetSkinChild inside itself: " + skin->kName)) return false;
  }
  // If each skin holds two copies of the one before, sizes run 1, 3, 7 and so on: the twelfth has
  // 4095 records and may still be copied, the thirteenth has 8191 and is refused.
  return KIV_CHECK(countRecords(skin) <= kMaxCopyRecords, "WidgetSkinChild too large: " + skin->kName);
}

size_t WidgetSkinXMLparse::countRecords(const WidgetInfo* info) {
  size_t count = 1;
  for (const WidgetInfo* child : info->kChild) count += countRecords(child);
  return count;
}

bool WidgetSkinXMLparse::insideSkipped() const { return !open_.empty() && open_.back().info == nullptr; }

void WidgetSkinXMLparse::startElement(void* /*ctx*/, const char* name, const char** atts) {
  const std::string element = name ? name : "";
  AttributeDict dict;
  createAttributeDict(dict, atts);
  // An action outside any widget has no list to join, so null is passed for it.
  YarlActionList* widgetActions = open_.empty() || insideSkipped() ? nullptr : &open_.back().info->kActionList;
  if (!insideSkipped() && actions_.parseAction(element, dict, widgetActions)) return;
  if (isWidgetInfoType(element)) {
    // Nothing is created here, but the entry is needed so that this element's end tag does not
    // close the skipped one around it.
    if (insideSkipped()) return openWidget(nullptr, element);
    WidgetInfo* info = createWidgetInfoByType(element);
    info->readAttributes(dict);
    // The name must be set before openWidget, which registers a top-level record under it.
    info->kName = valueForKey("Name", dict);
    info->iOder = valueForInt("Oder", dict);
    openWidget(info, element);
  } else if (element == kSkinChild) {
    WidgetInfo* skin = insideSkipped() ? nullptr
                                       : WidgetManager::Instance()->getWidgetInfo(valueForKey("SkinTempName", dict));
    WidgetInfo* copy = skin && copyable(skin) ? skin->copyAll() : nullptr;
    // The copy takes its name and order from this element, not from the skin it was copied from.
    if (copy) {
      copy->kName = valueForKey("Name", dict);
      copy->iOder = valueForInt("Oder", dict);
    }
    openWidget(copy, element);
  } else if (element == "LoadPlist") {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(valueForKey("Plist", dict),
                                                                     valueForKey("Texture", dict));
  } else if (element == "LoadSkin") {
    // The nested reader has its own open records, so its top-level widgets become skins of their
    // own even when this element stands inside a widget. They are registered before the next
    // element here is read, which lets later elements copy them.
    WidgetSkinXMLparse nested(valueForKey("Skin", dict));
  } else if (element == "Property" || element == "UserInfo" || element == "Action") {
    addEntry(element, dict);
  }
}

// Registers a top-level record, or makes it the last child of the innermost one. A
// top-level record that is not registered (no name, or the name is taken) is still
// read to its end and then destroyed.
void WidgetSkinXMLparse::openWidget(WidgetInfo* info, const std::string& elementName) {
  bool orphan = false;
  if (info && open_.empty()) {
    WidgetManager* manager = WidgetManager::Instance();
    orphan = info->kName.empty() || manager->findWidgetInfo(info->kName) != nullptr;
    if (!orphan) manager->addWidgetInfo(info);
  } else if (info) {
    // The innermost record is not null here, since startElement passes a null info for widgets
    // inside a skipped element.
    open_.back().info->kChild.push_back(info);
  }
  open_.push_back({info, elementName, orphan});
}

void WidgetSkinXMLparse::addEntry(const std::string& name, const AttributeDict& atts) {
  // Entries outside a widget or in a skipped one are dropped without a report.
  if (open_.empty() || insideSkipped()) return;
  WidgetInfo* info = open_.back().info;
  stringKeyValue entry{valueForKey("Key", atts), valueForKey("Value", atts)};
  if (name == "Property") {
    info->kProperty.push_back(entry);
  } else if (name == "UserInfo") {
    info->kUserInfo.emplace(entry.Key, entry.Value);
  } else {
    info->kAction.push_back(entry);
  }
}

void WidgetSkinXMLparse::endElement(void* /*ctx*/, const char* name) {
  const std::string element = name ? name : "";
  if (!open_.empty()) {
    const OpenRecord& top = open_.back();
    // A copied skin carries the kind of its source, which differs from the tag that opened it, so
    // "WidgetSkinChild" is matched by name. A skipped element has no info to ask and is matched by
    // the tag saved when it was opened.
    bool closes = element == kSkinChild || (top.info ? element == top.info->kType : element == top.closeName);
    if (closes) {
      // The delete comes first because top refers into the vector that pop_back shrinks.
      if (top.orphan) delete top.info;
      open_.pop_back();
    }
  }
  actions_.endAction(element);
}
