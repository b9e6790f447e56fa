// datastream: the growable byte buffer of stream messages.
// Writing appends at the end; reading takes from the front and removes what it read,
// so a stream read to the end is empty. All integers are little-endian. Strings and
// nested streams are a 4-byte signed length and the bytes; vectors a 4-byte unsigned
// count and the elements.
// Reads never fail loudly: a read that finds too few bytes leaves its target as it was
// and consumes nothing (string and nested-stream reads do consume their length word).
// Vector reads trust the count only as far as the remaining bytes go: they stop after
// an element read that consumed nothing, so they never allocate beyond the input.
// A stream message type has StreamValue(datastream&, bool bSend) that pushes (true)
// or pops (false) its fields in wire order; streamList() does a list field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class datastream {
 public:
  datastream() = default;
  datastream(const void* data, size_t size);

  const uint8_t* data() const { return bytes_.data() + head_; }
  uint8_t* data() { return bytes_.data() + head_; }
  size_t size() const { return bytes_.size() - head_; }
  bool empty() const { return size() == 0; }
  void clear();

  // Grows the stream by n bytes; returns the address of the first new byte.
  uint8_t* inc_size(size_t n);

  template <class T>
  datastream& push(T value) {
    uint8_t* p = inc_size(sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    return *this;
  }
  template <class T>
  datastream& pop(T& value) {
    if (size() < sizeof(T)) return *this;
    uint64_t v = 0;
    const uint8_t* p = data();
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    value = static_cast<T>(v);
    head_ += sizeof(T);
    compact();
    return *this;
  }

  datastream& pushValue(unsigned char v) { return push(v); }
  datastream& pushValue(unsigned short v) { return push(v); }
  datastream& pushValue(int v) { return push(v); }
  datastream& pushValue(unsigned int v) { return push(v); }
  datastream& pushValue(long long v) { return push(v); }
  datastream& pushValue(const std::string& text);
  datastream& pushValue(const void* raw, int n);
  datastream& pushValueData(const datastream& other);
  datastream& pushValueVector(const std::vector<unsigned char>& values);
  datastream& pushValueVector(const std::vector<int>& values);
  datastream& pushValueVector(const std::vector<long long>& values);
  datastream& pushValueVector(const std::vector<std::string>& values);

  datastream& popValue(unsigned char& v) { return pop(v); }
  datastream& popValue(unsigned short& v) { return pop(v); }
  datastream& popValue(int& v) { return pop(v); }
  datastream& popValue(unsigned int& v) { return pop(v); }
  datastream& popValue(long long& v) { return pop(v); }
  datastream& popValue(std::string& text);
  datastream& popValue(void* raw, unsigned n);
  datastream& popValueData(datastream& other);
  datastream& popValueVector(std::vector<unsigned char>& values);
  datastream& popValueVector(std::vector<int>& values);
  datastream& popValueVector(std::vector<long long>& values);
  datastream& popValueVector(std::vector<std::string>& values);

 private:
  template <class T>
  datastream& pushVector(const std::vector<T>& values);
  template <class T>
  datastream& popVector(std::vector<T>& values);
  // Reads a length word and returns the n bytes it announces, or false (length word
  // consumed, nothing else) when it is negative or more than what remains.
  bool popSized(const uint8_t*& bytes, int& n);
  void compact();

  std::vector<uint8_t> bytes_;
  size_t head_ = 0;  // bytes already read from the front
};

// A list field of a stream message: a 4-byte count, then each element's StreamValue.
// Reading appends fresh elements and stops early when an element consumed nothing.
template <class T>
void streamList(datastream& kData, bool bSend, std::vector<T>& list) {
  if (bSend) {
    kData.pushValue(static_cast<unsigned int>(list.size()));
    for (T& item : list) item.StreamValue(kData, true);
    return;
  }
  unsigned int count = 0;
  kData.popValue(count);
  for (unsigned int i = 0; i < count && !kData.empty(); ++i) {
    size_t before = kData.size();
    T item;
    item.StreamValue(kData, false);
    list.push_back(item);
    if (kData.size() == before) break;
  }
}
