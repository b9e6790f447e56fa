#include "GameLib/Game/Script/ScriptData.h"

#include <vector>

namespace {
ScriptDataManager* g_current = nullptr;

// Every store ever made; stores are never destroyed while the process runs.
std::vector<ScriptDataManager*>& allStores() {
  static auto* stores = new std::vector<ScriptDataManager*>();  // outlives static destruction
  return *stores;
}
}  // namespace

ScriptDataManager::ScriptDataManager() {
  allStores().push_back(this);
  g_current = this;
}

ScriptDataManager* ScriptDataManager::getInterface() {
  if (!g_current) new ScriptDataManager();  // registers itself; lives for the process
  return g_current;
}

void ScriptDataManager::clear() {
  ScriptDataManager* store = getInterface();
  store->ints_.clear();
  store->floats_.clear();
  store->strings_.clear();
  store->points_.clear();
  store->sizes_.clear();
}

// The report names the lookup the way the system always has: function ScriptData, line 81.
void reportMissingScriptValue(const std::string& key) {
  engine::reportAssert(key + " Can't Find ScriptConstValue", "ScriptData", 81);
}
