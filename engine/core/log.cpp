/*
 * Formats log lines and sends them to stderr and to an optional hook. The printf-style calls and
 * the assertion report all end in logLine, which takes one mutex for both outputs. The mutex, hook
 * and stderr switch are function statics, created on first use, so logging works during static
 * initialization too.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// The HTTP worker may log too, so the hook and stderr are guarded.
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
LogHook& hookSlot() {
  static LogHook hook;
  return hook;
}
bool& stderrOn() {
  static bool on = true;
  return on;
}

std::string formatV(const char* format, va_list args) {
  char buffer[1024];
  va_list copy;
  va_copy(copy, args);
  // The first pass consumes the copy and measures the text; args stays unread for a second pass. A
  // length of 1023 still fits the buffer, while 1024 leaves no room for the terminator.
  int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(&big[0], big.size(), format, args);
  big.resize(static_cast<size_t>(n));
  return big;
}

}  // namespace

void logLine(LogLevel level, const char* tag, const std::string& line) {
  std::string text = line;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::lock_guard<std::mutex> lock(logMutex());
  if (stderrOn()) {
    std::fprintf(stderr, "%s/%s: %s\n", level == LogLevel::Error ? "E" : "D", tag ? tag : "", text.c_str());
  }
  // The hook runs with the mutex held, so it must not log or call setLogHook itself.
  if (hookSlot()) hookSlot()(level, tag ? tag : "", text);
}

void logDebug(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string line = formatV(format, args);
  va_end(args);
  logLine(LogLevel::Debug, tag, line);
}

void logError(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string line = formatV(format, args);
  va_end(args);
  logLine(LogLevel::Error, tag, line);
}

void reportAssert(const std::string& message, const char* function, int line) {
  logLine(LogLevel::Error, "assert",
          "assert failed: " + message + " (" + (function ? function : "?") + ":" + std::to_string(line) + ")");
}

LogHook setLogHook(LogHook hook) {
  std::lock_guard<std::mutex> lock(logMutex());
  LogHook old = std::move(hookSlot());
  hookSlot() = std::move(hook);
  return old;
}

void setLogToStderr(bool on) {
  std::lock_guard<std::mutex> lock(logMutex());
  stderrOn() = on;
}

}  // namespace engine
