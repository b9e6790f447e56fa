/*
 * Runs SAX parses under a guard that refuses a source already being read and limits how deep reads
 * nest. A reader may start another parse from its callbacks; each accepted one keeps its source on
 * one shared list for as long as it runs. A refused parse returns false before the reader gets any
 * event.
 */
#include "GameLib/Game/Widget/WidgetReadGuard.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/sax_parser.h"

namespace {
std::vector<std::string>& openFiles() {
  static std::vector<std::string> files;
  return files;
}
}  // namespace

WidgetReadGuard::WidgetReadGuard(const std::string& file) : file_(file) {
  auto& files = openFiles();
  if (std::find(files.begin(), files.end(), file) != files.end()) {
    KIV_ASSERT_FAIL(file + " is already being read");
    return;
  }
  if (static_cast<int>(files.size()) >= kMaxDepth) {
    KIV_ASSERT_FAIL(file + " nests too deep");
    return;
  }
  files.push_back(file);
  ok_ = true;
}

WidgetReadGuard::~WidgetReadGuard() {
  // pop_back removes the right entry only if guards end in reverse order, so keep them as locals.
  // A refused guard added nothing and removes nothing.
  if (ok_) openFiles().pop_back();
}

bool parseGuardedFile(const std::string& fileName, engine::SAXDelegator* reader) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string path = files->fullPathForFilename(fileName);
  const bool found = !path.empty();
  if (!found) path = fileName;
  // The resolved path is the key, so two names that lead to one path count as the same file.
  WidgetReadGuard guard(path);
  if (!guard.ok()) return false;
  engine::SAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(reader);
  if (!found) return parser.parse(path);  // reports the missing file
  // Read from the path just found, without searching for it again.
  std::string data;
  if (!files->readFileAtPath(path, data)) return parser.parse(path);
  return parser.parse(data.data(), data.size(), path);
}

bool parseGuardedDocument(const char* data, size_t size, const char* kind, engine::SAXDelegator* reader) {
  // A document in memory has no path, so its buffer address tells it apart from others of the same
  // kind.
  WidgetReadGuard guard(std::string("<") + kind + " document " + std::to_string(reinterpret_cast<uintptr_t>(data)) +
                        ">");
  if (!guard.ok()) return false;
  engine::SAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(reader);
  return parser.parse(data, size);
}
