#include "GameLib/Game/Widget/WidgetReadGuard.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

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
  if (ok_) openFiles().pop_back();
}
