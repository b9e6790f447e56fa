// What the fuzz targets share: the input read as a stream of bytes, words and short
// runs (zeros and shorter runs past its end, so every input is a whole program), and
// the log kept quiet unless KIV_FUZZ_LOG=1 asks for its lines (to follow one input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace fuzzsupport {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  size_t left() const { return size_ - at_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Little-endian.
  uint16_t word16() {
    uint16_t lo = byte();
    return static_cast<uint16_t>(lo | (byte() << 8));
  }
  // Up to n bytes (fewer at the end of the input).
  std::vector<uint8_t> take(size_t n) {
    if (n > left()) n = left();
    std::vector<uint8_t> out(data_ + at_, data_ + at_ + n);
    at_ += n;
    return out;
  }
  // A text of a length byte (below maxLength) and that many bytes.
  std::string text(size_t maxLength) {
    std::vector<uint8_t> bytes = take(byte() % maxLength);
    return std::string(bytes.begin(), bytes.end());
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Log lines go nowhere unless KIV_FUZZ_LOG=1.
inline void keepLogOnlyWhenAsked() {
  const char* keep = std::getenv("KIV_FUZZ_LOG");
  engine::setLogToStderr(keep && *keep == '1');
}

}  // namespace fuzzsupport
