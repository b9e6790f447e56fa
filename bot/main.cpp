// kivmj-bot: logs on, enters a private room (creating or joining it) and plays its
// deals, printing one line per deal; with --tables, many whole tables of such players
// in this one process. The frame loop steps the engine with the time that
// passed, so the room client polls its socket once per frame; between frames it naps
// briefly instead of spinning. Exit 0 when every room was played, 1 on a failure or
// the time-out, 2 for a bad command line.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "GameLib/Kernel/network/NetCipher.h"
#include "GameLib/Platform/PFKernel/DF.h"
#include "bot/BotOptions.h"
#include "bot/BotPlayer.h"
#include "bot/BotTables.h"
#include "engine/core/director.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

constexpr int kMahjongKind = 308;

using Clock = std::chrono::steady_clock;

// The frame loop of one player or of many tables of them (both have start, tick,
// finished, failed and setClock).
template <class Players>
int play(Players& players, const bot::BotOptions& options) {
  if (options.latency) {
    players.setClock([] {
      return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
    });
  }
  players.start();
  engine::Director* director = engine::Director::getInstance();
  const Clock::time_point begin = Clock::now();
  Clock::time_point last = begin;
  while (!players.finished() && !stopRequested) {
    const Clock::time_point now = Clock::now();
    const int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count());
    if (ms > 0) last += std::chrono::milliseconds(ms);
    director->step(static_cast<float>(ms) / 1000.0f);
    players.tick(ms);
    if (options.timeoutSeconds > 0 && now - begin > std::chrono::seconds(options.timeoutSeconds)) {
      std::printf("error time-out after %d s\n", options.timeoutSeconds);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(options.napMs));
  }
  director->step(0.0f);  // the last requests go out
  return players.failed() || stopRequested ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  bot::BotOptions options;
  std::string error;
  if (!bot::parseBotOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), bot::botUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(bot::botUsage(), stdout);
    return 0;
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);
  if (!loadNetCipherFile(options.cipherFile)) {
    std::fprintf(stderr, "cannot read the cipher constants %s\n", options.cipherFile.c_str());
    return 2;
  }
  DF::shared()->init(kMahjongKind, 4, 1, "kivmj-bot");

  auto print = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  if (options.tables > 0) {
    bot::BotTables tables(options, print);
    return play(tables, options);
  }
  bot::BotPlayer player(options, print);
  return play(player, options);
}
