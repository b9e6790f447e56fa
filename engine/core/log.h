// Logging for the whole client: debug, info and error levels under a tag, and the one
// failed-assertion report every module uses. Lines below the level set by setLogLevel
// (debug by default: every line) are not written to stderr; while no hook is installed
// they are dropped before they are formatted, so a quiet level costs nearly nothing. A failed assertion writes its message,
// function and source line to the error log and returns; execution goes on with a
// neutral result. Tests install a hook to capture lines.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Error };

// Receives every line (without the trailing line feed) after it is formatted.
using LogHook = std::function<void(LogLevel, const std::string& tag, const std::string& line)>;

void logLine(LogLevel level, const char* tag, const std::string& line);
void logDebug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logInfo(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The lowest level written to stderr. A hook (a test's capture) still sees every line.
void setLogLevel(LogLevel lowest);
LogLevel logLevel();
// "debug", "info" or "error"; false (out unchanged) for any other text.
bool parseLogLevel(const std::string& text, LogLevel& out);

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
