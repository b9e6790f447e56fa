// Guards the skin and scene readers against files that include themselves (directly
// or through others) and against too deep nesting: while a guard is alive its file
// counts as being read. A refused guard has reported why.
// Limits: main thread only. Depends on engine/core (log) and engine/platform (SAX parser).
#pragma once

#include <cstddef>
#include <string>

namespace engine {
class SAXDelegator;
}

class WidgetReadGuard {
 public:
  static constexpr int kMaxDepth = 16;
  explicit WidgetReadGuard(const std::string& file);
  ~WidgetReadGuard();
  WidgetReadGuard(const WidgetReadGuard&) = delete;
  WidgetReadGuard& operator=(const WidgetReadGuard&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string file_;
  bool ok_ = false;
};

// Reads a skin or scene file (found with the engine's file search) with `reader`, under a
// guard; false when refused or when the parse failed.
bool parseGuardedFile(const std::string& fileName, engine::SAXDelegator* reader);
// The same for a document in memory; `kind` names it in reports ("skin", "scene").
bool parseGuardedDocument(const char* data, size_t size, const char* kind, engine::SAXDelegator* reader);
