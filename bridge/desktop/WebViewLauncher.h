// Opens a web page in the desktop's browser: the program (xdg-open by default) is
// started with posix_spawnp and the address as its one argument, never through a
// shell. Only http and https addresses without control characters are opened.
// Finished children are reaped on the next open and when the launcher goes.
// Depends on POSIX process calls.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace bridge {

class WebViewLauncher {
 public:
  explicit WebViewLauncher(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~WebViewLauncher() { reapFinished(); }

  // False (logged) when the address is refused or the program cannot start.
  bool open(const std::string& url);
  static bool isOpenableUrl(const std::string& url);
  // Waits for every child started (tests).
  void waitAll();

 private:
  void reapFinished();

  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace bridge
