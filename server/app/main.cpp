// kivmj-server: the reference login server and HTTP services on one loopback host.
// Logs go to stderr; the ready line "login=N http=N" goes to stdout once. SIGINT and
// SIGTERM stop it cleanly (the event loop waits for them).
#include <csignal>
#include <cstdio>

#include "engine/core/log.h"
#include "server/app/ServerApp.h"

int main(int argc, char** argv) {
  server::ServerOptions options;
  std::string error;
  if (!server::parseServerOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), server::serverUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(server::serverUsage(), stdout);
    return 0;
  }
  std::signal(SIGPIPE, SIG_IGN);
  server::ServerApp app;
  if (!app.start(options)) {
    engine::logError("server", "start failed");
    return 1;
  }
  app.loop().stopOnSignals();
  std::printf("%s\n", app.readyLine().c_str());
  std::fflush(stdout);
  app.run();
  app.writeMoveStats();
  engine::logDebug("server", "stopped");
  return 0;
}
