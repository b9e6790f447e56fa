/*
 * Both factories return auto-released records, so one lives on only if something retains it.
 */
#include "GameLib/Game/Widget/WidgetUserInfo.h"

WidgetUserInfo* WidgetUserInfo::create() { return engine::autorelease(new WidgetUserInfo()); }

WidgetUserInfo* WidgetUserInfo::create(const std::string& name) {
  return engine::autorelease(new WidgetUserInfo(name));
}
