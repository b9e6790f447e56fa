/*
 * Starts a browser program with a checked address as its argument and remembers the child's
 * process id until it is reaped. open() first clears out finished children, then tests the address
 * with isOpenableUrl(), then spawns without waiting.
 */
#include "bridge/desktop/WebViewLauncher.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include "engine/core/log.h"

extern char** environ;

namespace bridge {
namespace {

const char* kTag = "DesktopHost";

}  // namespace

bool WebViewLauncher::isOpenableUrl(const std::string& url) {
  bool http = url.size() > 7 && strncasecmp(url.c_str(), "http://", 7) == 0;
  bool https = url.size() > 8 && strncasecmp(url.c_str(), "https://", 8) == 0;
  if (!http && !https) return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool WebViewLauncher::open(const std::string& url) {
  reapFinished();
  if (!isOpenableUrl(url)) {
    engine::logError(kTag, "web view: refused address \"%s\"", url.c_str());
    return false;
  }
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {&program[0], &argument[0], nullptr};
  pid_t pid = 0;
  int status = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (status != 0) {
    engine::logError(kTag, "web view: cannot start %s", program_.c_str());
    return false;
  }
  children_.push_back(pid);
  return true;
}

void WebViewLauncher::reapFinished() {
  for (size_t i = 0; i < children_.size();) {
    // With WNOHANG, 0 means still running; a process id or -1 drops the entry. After an erase the
    // next child moves into slot i, so i stays.
    if (waitpid(children_[i], nullptr, WNOHANG) != 0) children_.erase(children_.begin() + i);
    else ++i;
  }
}

void WebViewLauncher::waitAll() {
  for (pid_t pid : children_) waitpid(pid, nullptr, 0);
  children_.clear();
}

}  // namespace bridge
