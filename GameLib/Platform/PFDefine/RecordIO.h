// The one checked reader and writer of packed wire records, shared by the client and
// the reference servers.
//   readRecord<T>      a whole record from a payload whose size is exactly, or at
//                      least, sizeof(T) (the caller names the rule);
//   readRecordPrefix<T> a record from a payload that may stop early (a record whose
//                      last text field is cut to its terminator): at least minBytes
//                      must be there, the missing tail reads as zero;
//   readAt / writeAt   one field by its offset (use offsetof/sizeof of the record);
//   writeRecord        a record into a byte buffer of a given capacity.
//   readU16/readU32/writeU16/writeU32: unchecked little-endian words for byte code
//                      (framing, cipher) that has checked its bounds itself.
// Every read checks the size first and leaves its output untouched when it fails.
// Wire values are little-endian; records are copied as they lie in memory, so the
// host must be little-endian too (checked below).
//
// Texts into fixed fields (copyTextField): the field is zero-filled, the text is cut
// so that its terminator fits, and the cut never splits a character:
//   Utf8: a character is a lead byte and its continuation bytes (10xxxxxx); a stray
//         continuation byte counts as one character.
//   Gbk:  a byte 0x81-0xFE leads a two-byte character when a byte follows it; any
//         other byte is one character.
// Pick the rule by the field's encoding on the wire (texts the servers send in GBK,
// texts the client keeps in UTF-8).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "wire records are copied on a little-endian host");

namespace wire {

enum class RecordSize {
  Exact,    // the payload is exactly one record
  AtLeast,  // the record is followed by more bytes (a text, items)
};

// Whether `size` payload bytes hold sizeof(T) under the rule; negative sizes never do.
template <class T>
bool fitsRecord(long long size, RecordSize rule) {
  if (size < 0) return false;
  const unsigned long long n = static_cast<unsigned long long>(size);
  return rule == RecordSize::Exact ? n == sizeof(T) : n >= sizeof(T);
}

template <class T>
bool readRecord(const void* data, long long size, T& out, RecordSize rule) {
  static_assert(std::is_trivially_copyable<T>::value, "wire records are plain data");
  if (!data || !fitsRecord<T>(size, rule)) return false;
  std::memcpy(&out, data, sizeof(T));
  return true;
}

template <class T>
bool readRecordPrefix(const void* data, long long size, size_t minBytes, T& out) {
  static_assert(std::is_trivially_copyable<T>::value, "wire records are plain data");
  if (!data || size < 0 || static_cast<unsigned long long>(size) < minBytes) return false;
  const size_t n = static_cast<size_t>(size) < sizeof(T) ? static_cast<size_t>(size) : sizeof(T);
  std::memset(&out, 0, sizeof(T));
  std::memcpy(&out, data, n);
  return true;
}

// The value at `offset`; false when sizeof(T) bytes are not all inside the payload.
template <class T>
bool readAt(const void* data, long long size, size_t offset, T& out) {
  static_assert(std::is_trivially_copyable<T>::value, "wire fields are plain data");
  if (!data || size < 0 || offset > static_cast<unsigned long long>(size) ||
      static_cast<unsigned long long>(size) - offset < sizeof(T))
    return false;
  std::memcpy(&out, static_cast<const uint8_t*>(data) + offset, sizeof(T));
  return true;
}

template <class T>
bool writeAt(void* buffer, size_t capacity, size_t offset, const T& value) {
  static_assert(std::is_trivially_copyable<T>::value, "wire fields are plain data");
  if (!buffer || offset > capacity || capacity - offset < sizeof(T)) return false;
  std::memcpy(static_cast<uint8_t*>(buffer) + offset, &value, sizeof(T));
  return true;
}

// Writes the record at the start of the buffer; its size, or 0 when it does not fit.
template <class T>
size_t writeRecord(const T& record, void* buffer, size_t capacity) {
  return writeAt(buffer, capacity, 0, record) ? sizeof(T) : 0;
}

template <class T>
std::vector<uint8_t> recordBytes(const T& record) {
  static_assert(std::is_trivially_copyable<T>::value, "wire records are plain data");
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
  return std::vector<uint8_t>(p, p + sizeof(T));
}

inline uint16_t readU16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline uint32_t readU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void writeU16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, sizeof v); }
inline void writeU32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, sizeof v); }

enum class TextEncoding { Utf8, Gbk };

// How many of the first `length` bytes of `text` fit in `room` bytes without
// splitting a character.
size_t textCut(const char* text, size_t length, size_t room, TextEncoding encoding);

// Zero-fills the field and copies the text (up to `length` bytes or its terminator)
// cut on a character boundary so that a terminator fits; returns the bytes copied.
size_t copyTextField(char* field, size_t size, const char* text, size_t length, TextEncoding encoding);
template <size_t N>
size_t copyTextField(char (&field)[N], const char* text, size_t length, TextEncoding encoding) {
  return copyTextField(field, N, text, length, encoding);
}
template <size_t N>
size_t copyTextField(char (&field)[N], const std::string& text, TextEncoding encoding) {
  return copyTextField(field, N, text.data(), text.size(), encoding);
}

// A packed field by value: for callers that take `const T&` (test assertions among
// them), which must not bind a reference to a misaligned member. Arrays are refused
// (they would decay to a pointer).
template <class T>
std::enable_if_t<!std::is_pointer<T>::value, T> fieldValue(T value) {
  return value;
}

// The text of a fixed field: up to its terminator, or the whole field without one.
std::string fieldText(const char* field, size_t size);
template <size_t N>
std::string fieldText(const char (&field)[N]) {
  return fieldText(field, N);
}

// The text from `offset` to its terminator or the payload's end, whichever comes
// first; empty when the payload ends before `offset`. `terminated` (optional) tells
// whether a terminator lay inside the payload.
std::string textFrom(const void* data, long long size, size_t offset, bool* terminated = nullptr);

}  // namespace wire
