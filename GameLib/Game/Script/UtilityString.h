// Text and number helpers of the client (namespace utility): toString of printable
// values, split, zero-padded numbers, text replacement, GBK to UTF-8 conversion,
// UTF-8 character splitting and cutting, copying into fixed text fields, small float
// helpers and the debug log line.
// Words: character = one UTF-8 sequence as its lead byte announces it.
// Limits: main thread only. Depends on engine/core (geometry, log), engine/platform
// (FileUtils, for FullPath) and the C library's iconv.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace utility {

namespace detail {
template <class T>
void writeOne(std::ostringstream& out, const T& value) {
  out << value;
}
inline void writeOne(std::ostringstream& out, bool value) { out << (value ? "true" : "false"); }
inline void writeOne(std::ostringstream& out, const engine::Vec2& p) { out << p.x << " " << p.y; }
}  // namespace detail

// Each argument written in turn with the standard stream formatting (floats with at
// most 6 significant digits); bools as "true"/"false", points as "x y".
template <class... Args>
std::string toString(const Args&... args) {
  std::ostringstream out;
  (detail::writeOne(out, args), ...);
  return out.str();
}

// The pieces between separators, empty pieces kept; the empty text gives no pieces.
// An empty separator gives the text as its only piece.
std::vector<std::string> split(const std::string& text, const std::string& separator);

// The value zero-padded to at least `width` digits (width clamped to 1..11).
std::string paseInt(int value, int width);

// Replaces the first occurrence of `from` by `to`, and with `all` every later one,
// searching on after the inserted text. An empty `from` leaves the text unchanged.
std::string StringReplace(const std::string& text, const std::string& from, const std::string& to, bool all);

// GBK to UTF-8; a text that does not convert is returned unchanged.
std::string a_u8(const std::string& gbk);

// The UTF-8 characters of the text, by lead byte; a stray byte is a character of its
// own and a last character is cut at the end of the text.
std::vector<std::string> parseUTF8(const std::string& text);
// Characters [from, to); empty when to < from; the whole text when it has fewer than
// `to` characters.
std::string subUTF8(const std::string& text, int from, int to);

// Copies the text and its terminator into buffer[size]; a text of size or more bytes
// is reported ("StringToChar") and cut to size - 1 bytes.
void StringToChar(const std::string& text, char* buffer, size_t size);
template <size_t N>
void StringToChar(const std::string& text, char (&buffer)[N]) {
  StringToChar(text, buffer, N);
}

// The engine's file search result ("" when not found).
std::string FullPath(const std::string& name);

inline float fAbs(float v) { return v < 0 ? -v : v; }
inline float fMin(float a, float b) { return a < b ? a : b; }
inline float fMax(float a, float b) { return a > b ? a : b; }
template <class T>
T Abs(T v) {
  return v < 0 ? -v : v;
}

template <class T>
bool haveInVector(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// printf-style line (at most 1,021 characters) on the debug log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace utility
