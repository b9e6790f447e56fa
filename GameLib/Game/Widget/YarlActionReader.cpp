/*
 * Builds a tree of action records from start and end tags. Each new record is linked to the back
 * of the open stack, or to the caller's list when the stack is empty, and is then pushed, so tags
 * nested inside it become its followers. The stack holds plain pointers and frees nothing.
 */
#include "GameLib/Game/Widget/YarlActionReader.h"

#include "engine/core/log.h"

bool YarlActionReader::parseAction(const std::string& name, const utility::AttributeDict& atts,
                                   YarlActionList* widgetActions) {
  YarlActionInfo* record = createYarlActionInfo(name);
  if (!record) return false;
  record->readKind(atts);
  record->name = utility::valueForKey("Name", atts);
  record->saved = utility::valueForBool("SaveAction", atts);
  record->repeat = utility::valueForBool("Repeat", atts);
  if (!open_.empty()) {
    record->parent = open_.back();
    open_.back()->followers.push_back(record);
  } else if (widgetActions) {
    widgetActions->push_back(record);
  } else {
    KIV_ASSERT_FAIL("action outside a widget: " + name);
  }
  open_.push_back(record);
  return true;
}

bool YarlActionReader::parseAction(const std::string& name, const char** atts, YarlActionList* widgetActions) {
  if (!isYarlActionElement(name)) return false;
  utility::AttributeDict dict;
  utility::createAttributeDict(dict, atts);
  return parseAction(name, dict, widgetActions);
}

bool YarlActionReader::endAction(const std::string& name) {
  // With "b" open inside "a", an end tag "a" returns false and leaves both open.
  if (open_.empty() || open_.back()->type != name) return false;
  open_.pop_back();
  return true;
}
