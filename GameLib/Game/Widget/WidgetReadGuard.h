// Guards the skin and scene readers against files that include themselves (directly
// or through others) and against too deep nesting: while a guard is alive its file
// counts as being read. A refused guard has reported why.
// Limits: main thread only. Depends on engine/core (log).
#pragma once

#include <string>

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
