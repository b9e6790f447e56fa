// Event-driven XML reading over expat. The delegator receives every start tag with
// its attributes, every end tag and the text between tags, in document order.
// A missing or malformed document is reported with one error line (file, expat's
// message and line) and parse() returns false; events already delivered stay
// delivered. No external entities are loaded.
// Depends on expat (only in sax_parser.cpp) and FileUtils.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class SAXDelegator {
 public:
  virtual ~SAXDelegator() = default;
  // atts alternate names and values and end with a null name (never null itself).
  virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
  virtual void endElement(void* ctx, const char* name) = 0;
  virtual void textHandler(void* ctx, const char* s, int len) { (void)ctx; (void)s; (void)len; }
};

class SAXParser {
 public:
  // Only UTF-8 (and its ASCII subset) is read; "UTF-8" or null is accepted.
  bool init(const char* encoding);
  void setDelegator(SAXDelegator* delegator) { delegator_ = delegator; }
  // Resolves the name through FileUtils and parses the whole file.
  bool parse(const std::string& fileName);
  bool parse(const char* data, size_t size);
  // The same with the name used in error lines.
  bool parse(const char* data, size_t size, const std::string& sourceName);

  // Quiet: failures are not logged, only kept in lastError() (for callers that log
  // their own single line).
  void setQuiet(bool quiet) { quiet_ = quiet; }
  // "<source>: <expat message> at line N" of the last failed parse, else "".
  const std::string& lastError() const { return lastError_; }

 private:
  void fail(std::string message);

  SAXDelegator* delegator_ = nullptr;
  bool quiet_ = false;
  std::string lastError_;
};

// Looks up an attribute in an expat-style list; null when absent.
const char* findAttribute(const char** atts, const char* name);

}  // namespace engine
