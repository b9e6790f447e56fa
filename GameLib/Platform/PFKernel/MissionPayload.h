// Bounded reads of reply payloads shared by the plaza missions: the describing text
// behind a fixed part (up to its terminator, never past the payload), the text of a
// fixed field, and a packed record copied out of a payload whose length was checked.
// Depends on nothing but the standard library.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace mission_payload {

// The text from `offset` to its terminator or to the end of the payload, whichever
// comes first; empty when the payload ends before `offset`. `terminated` (optional)
// tells whether a terminator was found inside the payload.
std::string textFrom(const void* data, int size, int offset, bool* terminated = nullptr);

// The text of a fixed field: up to its terminator, or the whole field when it has none.
template <size_t N>
std::string fieldText(const char (&field)[N]) {
  const void* end = std::memchr(field, 0, N);
  return std::string(field, end ? static_cast<const char*>(end) - field : N);
}

// Copies sizeof(T) bytes of the payload into `record`; false (record untouched) when
// the payload is shorter.
template <class T>
bool readRecord(const void* data, int size, T& record) {
  if (!data || size < 0 || static_cast<size_t>(size) < sizeof(T)) return false;
  std::memcpy(&record, data, sizeof(T));
  return true;
}

}  // namespace mission_payload
