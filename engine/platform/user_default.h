// The key-value settings store: bool, int, float and text values by key, kept in one
// file ("UserDefault.xml") in the writable folder. It holds login tokens, so the file
// is owner-only (0600), and every change is written at once through a temporary file
// and a rename, so a crash never loses the store. A corrupt file reads as an empty
// store (one error line) and is moved aside to "UserDefault.xml.corrupt".
// File format: <UserDefault><Entry Key="k" Value="v"/>...</UserDefault>; a key or
// value that is not plain UTF-8 text is written hex-encoded as KeyHex / ValueHex.
// Main thread only. Depends on FileUtils and SAXParser.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
 public:
  static UserDefault* getInstance();
  // Drops the instance; the next getInstance reads the file again (tests, new folder).
  static void resetInstance();

  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setStringForKey(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const;
  void deleteValueForKey(const std::string& key);

  // Writes the store when a change is not yet on disk; true when the file is current.
  bool flush();

  // The file that holds the store.
  std::string filePath() const { return path_; }

 private:
  UserDefault();
  void load();
  void store(const std::string& key, const std::string& text);
  bool save();

  std::string path_;
  std::map<std::string, std::string> values_;
  bool dirty_ = false;
};

}  // namespace engine
