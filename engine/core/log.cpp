#include "engine/core/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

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
// Read without the lock on every line: whether one could be written or seen at all.
std::atomic<int> lowestLevel{static_cast<int>(LogLevel::Debug)};
std::atomic<bool> hookInstalled{false};

bool wanted(LogLevel level) {
  return static_cast<int>(level) >= lowestLevel.load(std::memory_order_relaxed) ||
         hookInstalled.load(std::memory_order_relaxed);
}

const char* levelLetter(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "E";
    case LogLevel::Info: return "I";
    default: return "D";
  }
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
  if (stderrOn() && static_cast<int>(level) >= lowestLevel.load(std::memory_order_relaxed)) {
    std::fprintf(stderr, "%s/%s: %s\n", levelLetter(level), tag ? tag : "", text.c_str());
  }
  if (hookSlot()) hookSlot()(level, tag ? tag : "", text);
}

void logDebug(const char* tag, const char* format, ...) {
  if (!wanted(LogLevel::Debug)) return;
  va_list args;
  va_start(args, format);
  std::string line = formatV(format, args);
  va_end(args);
  logLine(LogLevel::Debug, tag, line);
}

void logInfo(const char* tag, const char* format, ...) {
  if (!wanted(LogLevel::Info)) return;
  va_list args;
  va_start(args, format);
  std::string line = formatV(format, args);
  va_end(args);
  logLine(LogLevel::Info, tag, line);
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
  hookInstalled.store(static_cast<bool>(hookSlot()), std::memory_order_relaxed);
  return old;
}

void setLogLevel(LogLevel lowest) { lowestLevel.store(static_cast<int>(lowest), std::memory_order_relaxed); }

LogLevel logLevel() { return static_cast<LogLevel>(lowestLevel.load(std::memory_order_relaxed)); }

bool parseLogLevel(const std::string& text, LogLevel& out) {
  const std::pair<const char*, LogLevel> names[] = {
      {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"error", LogLevel::Error}};
  for (const auto& [name, level] : names) {
    if (text != name) continue;
    out = level;
    return true;
  }
  return false;
}

void setLogToStderr(bool on) {
  std::lock_guard<std::mutex> lock(logMutex());
  stderrOn() = on;
}

}  // namespace engine
