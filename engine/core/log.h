// Logging for the whole client: debug and error levels under a tag, and the one
// failed-assertion report every module uses. A failed assertion writes its message,
// function and source line to the error log and returns; execution goes on with a
// neutral result. Tests install a hook to capture lines.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Error };

// Receives every line (without the trailing line feed) after it is formatted.
using LogHook = std::function<void(LogLevel, const std::string& tag, const std::string& line)>;

void logLine(LogLevel level, const char* tag, const std::string& line);
void logDebug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The failed-assertion line: "assert failed: <message> (<function>:<line>)" on the error log.
void reportAssert(const std::string& message, const char* function, int line);

// Replaces the hook (an empty function restores the default: stderr only).
// Returns the previous hook. Lines always go to stderr as well unless muted.
LogHook setLogHook(LogHook hook);
void setLogToStderr(bool on);

}  // namespace engine

// Reports a failed check with the caller's function and line; evaluates to the condition.
#define KIV_CHECK(cond, message) \
  ((cond) ? true : (::engine::reportAssert((message), __func__, __LINE__), false))
#define KIV_ASSERT_FAIL(message) ::engine::reportAssert((message), __func__, __LINE__)
