// A read-only file mapped into memory (POSIX mmap), for large files that several readers
// share without copying or reading through stdio: the pages are read when first touched,
// and every reader sees the same bytes. Empty when the file is missing or unreadable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class MappedFile {
 public:
  // The mapping of `path`, or null when it cannot be opened or is empty.
  static std::shared_ptr<const MappedFile> open(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  MappedFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  const uint8_t* data_;
  size_t size_;
};

}  // namespace engine
