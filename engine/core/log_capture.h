// Test helper: captures log lines while alive (and keeps them off stderr).
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string tag;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  // Whether any captured line contains the text.
  bool contains(const std::string& text) const;
  // Number of failed-assertion lines captured.
  int assertCount() const;
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  LogHook previous_;
};

}  // namespace engine
