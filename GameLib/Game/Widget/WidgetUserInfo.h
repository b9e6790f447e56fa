// The record every framework-made node carries as its user object: its kind, its
// instance name (by which widgets are found and button callbacks matched), the skin
// it came from, its user strings and action bindings, and whether it is the root of a
// scene file. Created auto-released; the node retains it.
// Limits: main thread only. Depends on engine/core (Ref) and WidgetInfo.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "GameLib/Game/Widget/WidgetInfo.h"
#include "engine/core/ref.h"

class WidgetUserInfo : public engine::Ref {
 public:
  WidgetUserInfo() = default;
  explicit WidgetUserInfo(const std::string& name) : kName(name) {}
  // Auto-released records.
  static WidgetUserInfo* create();
  static WidgetUserInfo* create(const std::string& name);

  std::string kType;
  std::string kName;
  std::string kSkinName;
  std::map<std::string, std::string> kUserInfo;
  std::vector<stringKeyValue> kAction;
  bool bRoot = false;
  WidgetInfo* pInfo = nullptr;  // the skin record, not owned
};
