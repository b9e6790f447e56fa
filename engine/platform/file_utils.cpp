/*
 * Finds, reads and writes files with POSIX calls for one process-wide object. Reads by name first
 * resolve the name against the search folders, then load the bytes through readWhole. Writes skip
 * that lookup: they take the path as given, fill a temporary file beside it and rename that over
 * the target. The object's state is the search list and the chosen writable folder, and no lock
 * guards either.
 */
#include "engine/platform/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

const char* kTag = "FileUtils";

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool isRegularFile(const std::string& path) {
  // stat follows symbolic links, so a link to a regular file counts as one.
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p with mode 0700 for the folders it creates.
bool makeDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  size_t pos = 0;
  // Each round cuts the path at the next slash: "/a/b/" gives "/a", "/a/b" and "/a/b/". Searching
  // from pos + 1 steps over the slash found before, and over the leading one of an absolute path.
  while (pos != std::string::npos) {
    size_t next = path.find('/', pos + 1);
    partial = path.substr(0, next);
    if (!partial.empty() && partial != "/" && !isDirectory(partial)) {
      // EEXIST is tolerated because another process may create the folder between the test and
      // this call. If something other than a folder has the name, a later mkdir or the final test
      // fails.
      if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
        logError(kTag, "cannot create folder %s: %s", partial.c_str(), std::strerror(errno));
        return false;
      }
    }
    pos = next;
  }
  return isDirectory(path);
}

std::string withSlash(std::string dir) {
  // An empty name stays empty, meaning the working directory; a slash added to it would name the
  // file system root.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string envOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Writes all bytes, retrying short writes.
bool writeAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      // A signal arrived before any byte was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

template <class Buffer>
bool readWhole(const std::string& path, Buffer& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Asked of the open descriptor rather than the path, so the file tested is the file read even if
  // the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // The size only saves reallocations. The loop reads until end of file, so a file that grows or
  // shrinks meanwhile is still read to its end.
  out.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      // Drops what was read so far, so a failure never hands out part of a file.
      out.clear();
      return false;
    }
    if (n == 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  // Not deleted at exit, so the pointer stays valid for code that runs during static destruction.
  static FileUtils* instance = new FileUtils();
  return instance;
}

FileUtils::FileUtils() { resetForTests(); }

void FileUtils::resetForTests() {
  // Written with its slash, since the lookup joins folder and name without adding one.
  searchPaths_ = {"assets/"};
  writablePath_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  for (const auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(withSlash(path)); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return std::string();
  if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();
  // The first folder holding the file wins: with "dl/" and "assets/", the name "a.png" is tried as
  // "dl/a.png", "assets/a.png" and last as "a.png" from the working directory.
  for (const auto& dir : searchPaths_) {
    std::string candidate = dir + name;
    if (isRegularFile(candidate)) return candidate;
  }
  return isRegularFile(name) ? name : std::string();
}

bool FileUtils::isFileExist(const std::string& nameOrPath) const {
  return !fullPathForFilename(nameOrPath).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const { return isDirectory(path); }

bool FileUtils::readFile(const std::string& nameOrPath, std::string& out) const {
  std::string path = fullPathForFilename(nameOrPath);
  if (path.empty()) {
    // readWhole does the clearing otherwise, but it is not reached on this path.
    out.clear();
    return false;
  }
  return readWhole(path, out);
}

bool FileUtils::readFileAtPath(const std::string& path, std::string& out) const {
  out.clear();
  return !path.empty() && readWhole(path, out);
}

std::string FileUtils::getStringFromFile(const std::string& nameOrPath) const {
  std::string data;
  // The result can be ignored because a failed read leaves data empty.
  readFile(nameOrPath, data);
  return data;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& nameOrPath) const {
  std::vector<uint8_t> data;
  std::string path = fullPathForFilename(nameOrPath);
  if (!path.empty()) readWhole(path, data);
  return data;
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size, unsigned mode) {
  if (path.empty() || path.back() == '/') return false;
  // Kept in the target's folder because a rename is atomic only within one file system.
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    logError(kTag, "cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  // The mode of an existing temp file is whatever it was; set ours explicitly.
  bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failed step; its own error counts as a failed
  // write.
  ok = (::close(fd) == 0) && ok;
  // The data was flushed by fsync before this, so the name leads to either the old file or the
  // complete new one.
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  logError(kTag, "cannot write %s: %s", path.c_str(), std::strerror(errno));
  ::unlink(temp.c_str());
  return false;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) {
  // Set by fchmod, the mode is not reduced by the process's umask.
  return writeFileAtomically(path, data.data(), data.size(), 0644);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) {
  return writeFileAtomically(path, data.data(), data.size(), 0644);
}

bool FileUtils::createDirectory(const std::string& path) { return makeDirectories(path); }

bool FileUtils::removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

// Worked out on each call, so a changed environment or setWritablePath takes effect at the next
// one.
std::string FileUtils::getWritablePath() const {
  std::string dir = writablePath_;
  if (dir.empty()) dir = envOrEmpty("KIV_WRITABLE_DIR");
  if (dir.empty()) {
    std::string xdg = envOrEmpty("XDG_DATA_HOME");
    // A relative value is passed over as if unset. With HOME missing as well, the folder becomes
    // /tmp/.local/share/kivmj/.
    if (isAbsolute(xdg)) {
      dir = withSlash(xdg) + "kivmj";
    } else {
      std::string home = envOrEmpty("HOME");
      dir = (home.empty() ? std::string("/tmp") : home) + "/.local/share/kivmj";
    }
  }
  dir = withSlash(dir);
  // The path is returned even when the folder cannot be created; a caller notices when its write
  // fails.
  if (!isDirectory(dir)) makeDirectories(dir);
  return dir;
}

// An empty dir is stored as it is and brings back the choice from the environment.
void FileUtils::setWritablePath(const std::string& dir) { writablePath_ = dir.empty() ? dir : withSlash(dir); }

}  // namespace engine
