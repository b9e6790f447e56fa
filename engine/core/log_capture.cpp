/*
 * Collects log lines by installing a hook that points at this object, and puts the previous hook
 * back on destruction. Captures that overlap must therefore end in reverse order of their
 * creation.
 */
#include "engine/core/log_capture.h"

namespace engine {

LogCapture::LogCapture() {
  previous_ = setLogHook([this](LogLevel level, const std::string& tag, const std::string& text) {
    lines_.push_back(Line{level, tag, text});
  });
  setLogToStderr(false);
}

LogCapture::~LogCapture() {
  setLogHook(std::move(previous_));
  setLogToStderr(true);
}

bool LogCapture::contains(const std::string& text) const {
  for (const Line& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::assertCount() const {
  int n = 0;
  for (const Line& l : lines_)
    if (l.tag == "assert") ++n;
  return n;
}

}  // namespace engine
