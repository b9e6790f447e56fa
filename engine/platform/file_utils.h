// File search and file access for the whole client. A file name is resolved against
// the search paths (the assets root first) in order; an absolute path, or a relative
// path that exists from the working directory, is taken as it is. Reads return empty
// data when a file is missing; writes go through a temporary file and a rename, so a
// crash never leaves half a file behind. The writable folder holds the settings store
// and downloaded files: $KIV_WRITABLE_DIR, else $XDG_DATA_HOME/kivmj/, else
// ~/.local/share/kivmj/, unless setWritablePath chose one.
// Paths from outside are only ever opened for reading or writing; nothing is executed.
// Main thread only. Depends on POSIX file calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();

  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // The path under which the file exists, or "" when it is found nowhere.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& nameOrPath) const;
  bool isDirectoryExist(const std::string& path) const;

  // Whole file contents; empty when the file is missing or unreadable.
  std::string getStringFromFile(const std::string& nameOrPath) const;
  std::vector<uint8_t> getDataFromFile(const std::string& nameOrPath) const;
  // Reads into `out`; false when the file is missing or unreadable.
  bool readFile(const std::string& nameOrPath, std::string& out) const;
  // The same for a path already found (by fullPathForFilename), taken as it is: no
  // second search along the search paths.
  bool readFileAtPath(const std::string& path, std::string& out) const;

  // Writes the whole file at `path` (taken as it is) atomically; false on failure.
  bool writeStringToFile(const std::string& data, const std::string& path);
  bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path);
  // The same with an explicit permission mode for a new file (e.g. 0600).
  static bool writeFileAtomically(const std::string& path, const void* data, size_t size, unsigned mode);

  // Creates the folder and its parents (mode 0700 for new ones); true when it exists after.
  bool createDirectory(const std::string& path);
  bool removeFile(const std::string& path);

  // Ends with '/'; the folder is created on demand.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& dir);

  // Back to the defaults: search path "assets/", writable folder from the environment.
  void resetForTests();

 private:
  FileUtils();
  std::vector<std::string> searchPaths_;
  std::string writablePath_;  // empty: taken from the environment
};

}  // namespace engine
