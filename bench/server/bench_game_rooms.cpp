// Game rooms on loopback: 50 concurrent raw clients against one game server of
// kivmj-server. BM_RoomLogons: each connects, logs on to the room and reads up to the
// logon finish, then leaves; reports room logons per second and the p50 / p99 logon
// time. BM_ConnectToSeated: each connects, logs on, asks for a seat and waits for its
// own seated status; reports p50 / p99 of the time from connect to seated.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/store/PasswordHash.h"
#include "tests/server/game/RoomPlayer.h"

using namespace servertest;

namespace {

const int kClients = 50;
const int kGoldServer = 2;

struct Bench {
  RunningServer server;
  std::vector<RoomPlayer> accounts = std::vector<RoomPlayer>(kClients);
};

Bench& bench() {
  static Bench* b = [] {
    auto* made = new Bench();
    server::ServerConfig config = testConfig();
    config.passwords.iterations = server::kDefaultPasswordIterations;  // the shipped strength
    made->server.start(config);
    for (int i = 0; i < kClients; ++i) made->accounts[i].account(made->server, "WeiXinroombench" + std::to_string(i));
    return made;
  }();
  return *b;
}

double percentile(std::vector<double>& values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(double(values.size()) * q))];
}

// Runs `once` perClient times on each of the 50 clients at the same time; the times of
// each call in ms go to `latencies`; returns the seconds it all took.
double concurrently(int perClient, const std::function<bool(int)>& once, std::vector<double>& latencies,
                    std::atomic<int>& failures) {
  std::mutex mutex;
  auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    threads.emplace_back([&, i] {
      std::vector<double> mine;
      for (int n = 0; n < perClient; ++n) {
        auto t0 = std::chrono::steady_clock::now();
        if (!once(i)) ++failures;
        mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      }
      std::lock_guard<std::mutex> lock(mutex);
      latencies.insert(latencies.end(), mine.begin(), mine.end());
    });
  }
  for (std::thread& t : threads) t.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool logOn(int i, RoomPlayer& p) {
  const RoomPlayer& account = bench().accounts[i];
  p.userId = account.userId;
  p.password = account.password;
  return p.enter(bench().server.gamePort(kGoldServer), false);
}

void BM_RoomLogons(benchmark::State& state) {
  bench();
  std::vector<double> latencies;
  long long logons = 0;
  double seconds = 0;
  for (auto _ : state) {
    std::atomic<int> failures{0};
    seconds += concurrently(10, [](int i) {
      RoomPlayer p;
      return logOn(i, p);
    }, latencies, failures);
    logons += kClients * 10 - failures.load();
    if (failures.load()) state.SkipWithError("a room logon failed");
  }
  state.counters["logons_per_s"] = seconds > 0 ? double(logons) / seconds : 0;
  state.counters["p50_ms"] = percentile(latencies, 0.50);
  state.counters["p99_ms"] = percentile(latencies, 0.99);
}

void BM_ConnectToSeated(benchmark::State& state) {
  bench();
  std::vector<double> latencies;
  for (auto _ : state) {
    std::atomic<int> failures{0};
    concurrently(5, [](int i) {
      RoomPlayer p;
      if (!logOn(i, p)) return false;
      CMD_GR_UserSitDown request;
      std::memset(&request, 0, sizeof(request));
      request.wTableID = request.wChairID = 0xFFFF;
      CMD_GR_UserStatus seated;
      return p.sendRecord(MDM_GR_USER, SUB_GR_USER_SITDOWN, request) && p.waitStatus(p.userId, seated, 5000) &&
             seated.UserStatus.cbUserStatus == US_SIT;
    }, latencies, failures);
    if (failures.load()) state.SkipWithError("a player was not seated");
  }
  state.counters["p50_ms"] = percentile(latencies, 0.50);
  state.counters["p99_ms"] = percentile(latencies, 0.99);
}

}  // namespace

BENCHMARK(BM_RoomLogons)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConnectToSeated)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
