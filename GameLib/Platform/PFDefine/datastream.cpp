/*
 * Keeps a stream message in one byte vector with a read offset: pushes append at the end, pops
 * advance the offset and let compaction discard the read part. Strings and nested streams share
 * one length check, and their bytes are copied out before the offset moves, because compaction can
 * shift or clear the storage. Vectors are built from the single-value calls.
 */
#include "GameLib/Platform/PFDefine/datastream.h"

#include <cstring>

datastream::datastream(const void* data, size_t size) {
  if (data && size) bytes_.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
}

void datastream::clear() {
  bytes_.clear();
  head_ = 0;
}

// The returned address holds only until the stream next changes size, since growing may move the
// storage.
uint8_t* datastream::inc_size(size_t n) {
  size_t old = bytes_.size();
  bytes_.resize(old + n);
  return bytes_.data() + old;
}

// Drops the read bytes once they are the larger part, so reading stays linear.
void datastream::compact() {
  if (head_ == bytes_.size()) {
    clear();
  } else if (head_ > 4096 && head_ * 2 > bytes_.size()) {
    // Erasing here moves fewer bytes than it drops: with 5000 of 9000 read it shifts 4000, while
    // 5000 of 12000 waits.
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
}

datastream& datastream::pushValue(const std::string& text) {
  push(static_cast<int>(text.size()));
  return pushValue(text.data(), static_cast<int>(text.size()));
}

// raw must lie outside this stream, because growing may move the bytes it points at.
datastream& datastream::pushValue(const void* raw, int n) {
  if (n <= 0 || !raw) return *this;
  std::memcpy(inc_size(static_cast<size_t>(n)), raw, static_cast<size_t>(n));
  return *this;
}

datastream& datastream::pushValueData(const datastream& other) {
  // Copy first: other may be this stream.
  std::vector<uint8_t> copy(other.data(), other.data() + other.size());
  push(static_cast<int>(copy.size()));
  return pushValue(copy.data(), static_cast<int>(copy.size()));
}

bool datastream::popSized(const uint8_t*& bytes, int& n) {
  if (size() < 4) return false;
  int length = 0;
  pop(length);
  if (length < 0 || static_cast<size_t>(length) > size()) return false;
  // Taken after the length pop, which may have compacted the storage. The caller still has to
  // advance past the n bytes.
  bytes = data();
  n = length;
  return true;
}

datastream& datastream::popValue(std::string& text) {
  const uint8_t* bytes = nullptr;
  int n = 0;
  if (!popSized(bytes, n) || n == 0) return *this;
  text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
  head_ += static_cast<size_t>(n);
  compact();
  return *this;
}

datastream& datastream::popValue(void* raw, unsigned n) {
  if (size() < n || n == 0) return *this;
  std::memcpy(raw, data(), n);
  head_ += n;
  compact();
  return *this;
}

datastream& datastream::popValueData(datastream& other) {
  const uint8_t* bytes = nullptr;
  int n = 0;
  if (!popSized(bytes, n)) return *this;
  // A separate copy, so other may be this stream; a zero length leaves other empty.
  datastream taken(bytes, static_cast<size_t>(n));
  head_ += static_cast<size_t>(n);
  compact();
  other = std::move(taken);
  return *this;
}

template <class T>
datastream& datastream::pushVector(const std::vector<T>& values) {
  push(static_cast<unsigned int>(values.size()));
  for (const T& v : values) pushValue(v);
  return *this;
}

template <class T>
datastream& datastream::popVector(std::vector<T>& values) {
  unsigned int count = 0;
  if (size() < 4) return *this;
  pop(count);
  // Elements are appended to what values already holds. A count of 5 with two ints behind it adds
  // those two and one 0, then stops.
  for (unsigned int i = 0; i < count; ++i) {
    size_t before = size();
    T v{};
    popValue(v);
    values.push_back(v);
    if (size() == before) break;  // out of bytes: the count overstates the data
  }
  return *this;
}

// These calls instantiate the two templates defined above, so another element type needs its own
// pair here.
datastream& datastream::pushValueVector(const std::vector<unsigned char>& v) { return pushVector(v); }
datastream& datastream::pushValueVector(const std::vector<int>& v) { return pushVector(v); }
datastream& datastream::pushValueVector(const std::vector<long long>& v) { return pushVector(v); }
datastream& datastream::pushValueVector(const std::vector<std::string>& v) { return pushVector(v); }
datastream& datastream::popValueVector(std::vector<unsigned char>& v) { return popVector(v); }
datastream& datastream::popValueVector(std::vector<int>& v) { return popVector(v); }
datastream& datastream::popValueVector(std::vector<long long>& v) { return popVector(v); }
datastream& datastream::popValueVector(std::vector<std::string>& v) { return popVector(v); }
