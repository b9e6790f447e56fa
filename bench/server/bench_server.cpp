// Logon throughput and latency of the login server on loopback. Clients connect, log on
// an existing account and read the whole answer (the reply, the server list and the
// logon finish). The server (its loop and its hash workers) runs on cores of its own,
// the clients on the others.
//
// BM_ConcurrentLogons: 50 or 200 concurrent clients, at the shipped hash strength, in
// two forms:
//   - warm: every account logged on a moment before, as a reconnecting player is: the
//     server answers from its remembered credentials, and the figure is the loop's own;
//   - cold: nothing remembered (every logon a first one): each costs a full PBKDF2
//     check on the hash workers, so this form is bound by the derivation (check_ms is
//     its cost on one core; p99_in_checks reads the latency in such checks).
// BM_ConcurrentLogonsWhileHeld: 50 clients, warm, while 1000 hostile connections are
// held (half a packet header each, from 100 addresses, never logging on, put back as
// the server closes them).
// Each line reads logons per second and the 99th-percentile latency beside the
// unloaded rate of the same server in the same run (one client, one logon after
// another): of_unloaded is their ratio. loop_us_per_logon is the loop thread's CPU time
// per logon over the run. BM_PasswordCheck is one check alone.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"
#include "server/store/PasswordHash.h"
#include "tests/server/RunningServer.h"

using namespace servertest;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaxClients = 200;
constexpr int kServerCores = 5;  // the loop and four hash workers
constexpr int kHostile = 1000;

int cores() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

// Pins the calling thread to count cores from first (wrapping); threads it starts inherit it.
void pinTo(int first, int count) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int i = 0; i < count; ++i) CPU_SET((first + i) % cores(), &set);
  pthread_setaffinity_np(pthread_self(), sizeof(set), &set);
}

void pinToServerCores() { pinTo(0, std::min(kServerCores, cores())); }
void pinToClientCores() {
  if (cores() > kServerCores) pinTo(kServerCores, cores() - kServerCores);
}

std::string accountName(int i) { return "WeiXinbench" + std::to_string(i); }

// One logon on a new connection, up to the logon finish (cold logons queue for the
// hash workers: they may wait longer than a test's answer).
bool logOnOnce(RunningServer& server, int i) {
  TestClient client(testCipher());
  LoggedOn user;
  return client.connect(server.loginPort()) && logonOrRegister(client, accountName(i), "pw", "b", user, 60000);
}

// The shipped hash strength on the server cores, with the accounts made (and so, when
// it remembers credentials, remembered). warm: it remembers them; cold: it does not.
RunningServer& benchServer(bool warm) {
  static std::map<bool, std::unique_ptr<RunningServer>> servers;
  std::unique_ptr<RunningServer>& server = servers[warm];
  if (!server) {
    cpu_set_t all;
    pthread_getaffinity_np(pthread_self(), sizeof(all), &all);
    pinToServerCores();
    server = std::make_unique<RunningServer>();
    server::ServerConfig config = testConfig();
    config.passwords.iterations = server::kDefaultPasswordIterations;
    config.passwords.workers = kServerCores - 1;
    config.passwords.cacheSeconds = warm ? 3600 : 0;
    server->start(config);
    pthread_setaffinity_np(pthread_self(), sizeof(all), &all);
    pinToClientCores();
    for (int i = 0; i < kMaxClients; ++i) logOnOnce(*server, i);
  }
  return *server;
}

// Logons per second of one client alone, one after another.
double unloadedLogonRate(RunningServer& server, int logons) {
  auto start = Clock::now();
  for (int n = 0; n < logons; ++n)
    if (!logOnOnce(server, 0)) return 0;
  return logons / std::chrono::duration<double>(Clock::now() - start).count();
}

double checkMillis(int iterations) {
  const std::string stored = server::makePasswordHash("pw", iterations);
  const int checks = 5;
  auto start = Clock::now();
  for (int i = 0; i < checks; ++i) benchmark::DoNotOptimize(server::verifyPassword(stored, "", "pw", iterations).ok);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / checks;
}

// CPU time of the server's loop thread so far, in microseconds (read on the loop).
double loopCpuMicros(RunningServer& server) {
  double micros = 0;
  server.onLoop([&micros](server::ServerApp&) {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    micros = double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
  });
  return micros;
}

struct LogonRun {
  std::vector<double> latencies;  // ms
  long long logons = 0;
  double seconds = 0;
  int failures = 0;
  double loopMicros = 0;  // the loop's CPU time over the run

  double p(double fraction) {
    if (latencies.empty()) return 0;
    std::sort(latencies.begin(), latencies.end());
    return latencies[std::min(latencies.size() - 1, size_t(double(latencies.size()) * fraction))];
  }
};

// clients at once, each logging on perClient times on account i; adds to the run.
void concurrentLogons(RunningServer& server, int clients, int perClient, LogonRun& run) {
  const double loopBefore = loopCpuMicros(server);
  std::mutex mutex;
  std::atomic<int> failures{0};
  auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int i = 0; i < clients; ++i) {
    threads.emplace_back([&, i] {
      pinToClientCores();
      std::vector<double> mine;
      for (int n = 0; n < perClient; ++n) {
        auto t0 = Clock::now();
        if (!logOnOnce(server, i)) ++failures;
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      }
      std::lock_guard<std::mutex> lock(mutex);
      run.latencies.insert(run.latencies.end(), mine.begin(), mine.end());
    });
  }
  for (std::thread& t : threads) t.join();
  run.seconds += std::chrono::duration<double>(Clock::now() - start).count();
  run.loopMicros += loopCpuMicros(server) - loopBefore;
  run.logons += static_cast<long long>(clients) * perClient - failures.load();
  run.failures += failures.load();
}

void report(benchmark::State& state, LogonRun& run, double unloaded) {
  const double rate = run.seconds > 0 ? double(run.logons) / run.seconds : 0;
  state.counters["logons_per_s"] = rate;
  state.counters["unloaded_per_s"] = unloaded;
  state.counters["of_unloaded"] = unloaded > 0 ? rate / unloaded : 0;
  state.counters["p50_ms"] = run.p(0.50);
  state.counters["p99_ms"] = run.p(0.99);
  // The server's own cost, which other load on the machine moves little.
  state.counters["loop_us_per_logon"] = run.logons > 0 ? run.loopMicros / double(run.logons) : 0;
  if (run.failures) state.SkipWithError("a logon failed");
}

// Arguments: concurrent clients, 1 for warm (remembered credentials) or 0 for cold.
void BM_ConcurrentLogons(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const bool warm = state.range(1) != 0;
  RunningServer& server = benchServer(warm);
  pinToClientCores();
  const double unloaded = unloadedLogonRate(server, warm ? 200 : 20);
  const int perClient = std::max(2, (warm ? 4000 : 1000) / clients);
  LogonRun run;
  for (auto _ : state) concurrentLogons(server, clients, perClient, run);
  report(state, run, unloaded);
  if (!warm) {
    const double check = checkMillis(server::kDefaultPasswordIterations);
    state.counters["check_ms"] = check;
    state.counters["p99_in_checks"] = check > 0 ? run.p(0.99) / check : 0;
  }
}

// Connections that never log on: each sends half a packet header and waits, 10 from
// each of 100 loopback addresses. A thread of their own puts back every one the server
// closes (shed at the cap or cut at the logon deadline), as an attacker would, so they
// are held for the whole run.
class Holders {
 public:
  Holders(int port, int count) : port_(port), held_(size_t(count)) {
    for (size_t i = 0; i < held_.size(); ++i) reopen(i);
    thread_ = std::thread([this] {
      pinToClientCores();
      while (!stop_) {
        for (size_t i = 0; i < held_.size() && !stop_; ++i)
          if (!held_[i] || held_[i]->waitClosed(0)) reopen(i), ++reopened_;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the attacker's pace, not a test's wait
      }
    });
  }
  ~Holders() {
    stop_ = true;
    thread_.join();
  }
  int reopened() const { return reopened_; }

 private:
  void reopen(size_t i) {
    static const uint8_t halfHeader[3] = {2, 0, 64};
    auto c = std::make_unique<TestClient>(testCipher());
    const std::string from = "127.0.1." + std::to_string(1 + i / 10);
    if (c->connect(port_, from.c_str()) && c->sendRaw(halfHeader, sizeof halfHeader)) held_[i] = std::move(c);
    else held_[i].reset();
  }

  int port_;
  std::vector<std::unique_ptr<TestClient>> held_;
  std::atomic<bool> stop_{false};
  std::atomic<int> reopened_{0};
  std::thread thread_;
};

void BM_ConcurrentLogonsWhileHeld(benchmark::State& state) {
  const int clients = 50;
  RunningServer& server = benchServer(true);
  pinToClientCores();
  const double unloaded = unloadedLogonRate(server, 200);
  LogonRun run;
  {
    Holders holders(server.loginPort(), kHostile);
    for (auto _ : state) concurrentLogons(server, clients, 40, run);
    state.counters["hostile"] = kHostile;
    state.counters["hostile_reopened"] = holders.reopened();
  }
  report(state, run, unloaded);
}

// One password check against a hash stored with the default parameters.
void BM_PasswordCheck(benchmark::State& state) {
  const std::string stored = server::makePasswordHash("pw");
  for (auto _ : state) benchmark::DoNotOptimize(server::verifyPassword(stored, "", "pw").ok);
}

}  // namespace

BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConcurrentLogons)
    ->ArgNames({"clients", "warm"})
    ->Args({50, 1})
    ->Args({200, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ConcurrentLogons)
    ->ArgNames({"clients", "warm"})
    ->Args({50, 0})
    ->Args({200, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ConcurrentLogonsWhileHeld)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
