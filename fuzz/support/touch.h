// Reading what a fuzzed sink is handed: every byte and every text to its terminator,
// summed into a value the optimiser must keep, so that a wrong size or a missing
// terminator is a read ASan sees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzzsupport {

inline volatile size_t g_touched = 0;

inline void touch(const char* text) {
  if (text) g_touched = g_touched + std::strlen(text);
}
inline void touch(const std::string& text) { touch(text.c_str()); }
inline void touchBytes(const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; p && i < size; ++i) g_touched = g_touched + p[i];
}

}  // namespace fuzzsupport
