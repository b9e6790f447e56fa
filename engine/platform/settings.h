// Deployment settings: hosts, ports, the shared account password, application keys,
// share links and the cipher file path. Read from an XML file
//   <Settings><Setting Key="..." Value="..."/></Settings>
// and overridden from the command line with "--set Key=Value". Values of secret keys
// (a name containing "Password", "Secret", "Key" or "Token", in any case, or a key
// marked with markSecret) are never written to the log.
// Main thread only. Depends on SAXParser and FileUtils.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Settings {
 public:
  static Settings& instance();

  // Adds the file's settings (later ones win); false when missing or malformed.
  bool loadFile(const std::string& path);
  // Applies every "--set Key=Value" pair ("--set=Key=Value" too); other arguments are ignored.
  void applyArgs(int argc, char** argv);
  void set(const std::string& key, const std::string& value);
  std::string get(const std::string& key, const std::string& def = "") const;
  // The value as a decimal integer; def when absent or not a whole number.
  int getInt(const std::string& key, int def = 0) const;
  bool has(const std::string& key) const;
  std::vector<std::string> keys() const;

  void markSecret(const std::string& key);
  bool isSecret(const std::string& key) const;
  // The value as it may appear in a log line ("***" for secrets).
  std::string printable(const std::string& key) const;

  void clear();

 private:
  std::map<std::string, std::string> values_;
  std::set<std::string> secretKeys_;
};

}  // namespace engine
