// Script values: the process-wide store of named values read from the value files
// (ScriptDataManager) and the snapshot lookup by key (ScriptData<T>).
// Words: table = one ordered map from key to value per value type (int, float, text,
// point, size); the same key may live in several tables. First definition wins in
// addValue; setValue overwrites. A ScriptData copies the value when it is built and
// never sees later changes.
// Limits: main thread only, no lock. Depends on engine/core (log, geometry).
#pragma once

#include <map>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/log.h"

class ScriptDataManager {
 public:
  // The new object becomes the current store (the previous one is kept alive).
  ScriptDataManager();
  ScriptDataManager(const ScriptDataManager&) = delete;
  ScriptDataManager& operator=(const ScriptDataManager&) = delete;

  // The current store, created on first use.
  static ScriptDataManager* getInterface();

  // Inserts when the key is absent; otherwise keeps the old value and logs
  // "have already Value <key>".
  template <class T>
  static void addValue(const std::string& key, const T& value) {
    auto& table = S_LIST<T>();
    if (!table.emplace(key, value).second) engine::logDebug("ScriptData", "have already Value %s", key.c_str());
  }
  // Inserts or overwrites.
  template <class T>
  static void setValue(const std::string& key, const T& value) {
    S_LIST<T>()[key] = value;
  }
  template <class T>
  static bool haveValue(const std::string& key) {
    return S_LIST<T>().count(key) != 0;
  }
  // Empties all five tables of the current store.
  static void clear();

  // The table of type T in the current store.
  template <class T>
  static std::map<std::string, T>& S_LIST();

 private:
  std::map<std::string, int> ints_;
  std::map<std::string, float> floats_;
  std::map<std::string, std::string> strings_;
  std::map<std::string, engine::Vec2> points_;
  std::map<std::string, engine::Size> sizes_;
};

template <>
inline std::map<std::string, int>& ScriptDataManager::S_LIST<int>() { return getInterface()->ints_; }
template <>
inline std::map<std::string, float>& ScriptDataManager::S_LIST<float>() { return getInterface()->floats_; }
template <>
inline std::map<std::string, std::string>& ScriptDataManager::S_LIST<std::string>() {
  return getInterface()->strings_;
}
template <>
inline std::map<std::string, engine::Vec2>& ScriptDataManager::S_LIST<engine::Vec2>() {
  return getInterface()->points_;
}
template <>
inline std::map<std::string, engine::Size>& ScriptDataManager::S_LIST<engine::Size>() {
  return getInterface()->sizes_;
}

// Reports a lookup of a key that no table of its type holds.
void reportMissingScriptValue(const std::string& key);

// A value of type T (int, float, std::string, engine::Vec2, engine::Size) copied from
// the store at construction. A missing key is reported as a failed assertion
// ("<key> Can't Find ScriptConstValue") and reads as the empty value.
template <class T>
class ScriptData {
 public:
  explicit ScriptData(const std::string& key) {
    const auto& table = ScriptDataManager::S_LIST<T>();
    auto it = table.find(key);
    if (it == table.end()) {
      reportMissingScriptValue(key);
      return;
    }
    value_ = it->second;
  }
  const T& Value() const { return value_; }

 private:
  T value_{};
};
