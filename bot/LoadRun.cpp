#include "bot/LoadRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

namespace bot {
namespace {

using Clock = std::chrono::steady_clock;

// The deal count after which the server's memory should stay flat.
constexpr int kSettledDeals = 100;

// One child program whose standard output is read line by line without blocking.
class Child {
 public:
  ~Child() { stop(); }
  // The child's error output goes to errorFile ("": nowhere).
  bool start(const std::string& program, std::vector<std::string> args, const std::string& errorFile = "") {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(1);
      dup2(fds[1], 1);
      const int null = errorFile.empty() ? open("/dev/null", O_WRONLY)
                                         : open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (null >= 0) dup2(null, 2);
      close(fds[0]);
      close(fds[1]);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
    return pid_ > 0;
  }
  int fd() const { return out_; }
  pid_t pid() const { return pid_; }
  // Reads what is there; the whole lines in order. False at the end of the output.
  bool read(std::vector<std::string>& lines) {
    char chunk[4096];
    bool more = true;
    while (true) {
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) {
        more = n < 0;  // 0: the end of the output, after the lines still in the buffer
        break;
      }
      buffer_.append(chunk, static_cast<size_t>(n));
    }
    for (size_t end; (end = buffer_.find('\n')) != std::string::npos; buffer_.erase(0, end + 1))
      lines.push_back(buffer_.substr(0, end));
    return more;
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (out_ >= 0) close(out_), out_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

// One bot program: a single player (table, seat) or many whole tables (seat -1).
struct Bot {
  Child child;
  bool open = true;
  int table = 0;
  int seat = -1;
};

// A line that starts with the prefix, within the time; false past it or at the end
// (line then holds the last line seen).
bool waitForLine(Child& child, const std::string& prefix, int ms, std::string& line) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
  std::vector<std::string> lines;
  while (Clock::now() < deadline) {
    pollfd p{child.fd(), POLLIN, 0};
    poll(&p, 1, 50);
    const bool more = child.read(lines);
    for (const std::string& l : lines) {
      line = l;
      if (l.rfind(prefix, 0) == 0) return true;
    }
    lines.clear();
    if (!more) return false;
  }
  return false;
}

// CPU time (user and system, in clock ticks) and resident size (KiB) of a process.
bool processUse(pid_t pid, long long& ticks, long long& residentKb) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  std::vector<std::string> all;
  while (fields >> field) all.push_back(field);
  if (all.size() < 22) return false;
  ticks = std::atoll(all[11].c_str()) + std::atoll(all[12].c_str());  // utime, stime
  residentKb = std::atoll(all[21].c_str()) * (sysconf(_SC_PAGESIZE) / 1024);
  return true;
}

std::string writeTempFile(const std::string& text) {
  char path[] = "/tmp/kivmj-load-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return "";
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok ? path : "";
}

// The common part of every bot's command line.
std::vector<std::string> commonArgs(const std::string& server, const LoadOptions& o) {
  return {"--server", server, "--delay", std::to_string(o.delayMs), "--timeout", std::to_string(o.timeoutSeconds),
          "--latency", "--nap-ms", "1"};
}

// One player of its own process: table's seat, creating its room or joining it.
std::vector<std::string> botArgs(const std::string& server, int table, int seat, const std::string& room,
                                 const LoadOptions& o) {
  std::vector<std::string> args = commonArgs(server, o);
  args.insert(args.end(), {"--account", "WeiXinload" + std::to_string(table) + "x" + std::to_string(seat), "--password",
                           "load-" + std::to_string(table) + "-" + std::to_string(seat), "--seed",
                           std::to_string(o.seed + static_cast<uint64_t>(table * 4 + seat))});
  if (room.empty()) args.insert(args.end(), {"--create", "0:12", "--rooms", std::to_string(o.rooms)});
  else args.insert(args.end(), {"--join", room});
  return args;
}

// Whole tables first .. first + count - 1 in one process (the same accounts, passwords
// and seeds as botArgs gives each player).
std::vector<std::string> tablesArgs(const std::string& server, int first, int count, const LoadOptions& o) {
  std::vector<std::string> args = commonArgs(server, o);
  args.insert(args.end(), {"--account", "WeiXinload", "--password", "load", "--seed", std::to_string(o.seed),
                           "--tables", std::to_string(count), "--first-table", std::to_string(first), "--create",
                           "0:12", "--rooms", std::to_string(o.rooms)});
  return args;
}

// This process and the children it starts from now on run on CPUs first .. last.
void runOn(int first, int last) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu = first; cpu <= last; ++cpu) CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
}

// The summary line the server writes with --move-stats ("moves count N p50 US ...").
bool readMoveStats(const std::string& path, LoadReport& report) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line)) return false;
  long long count = 0, p50 = 0, p90 = 0, p99 = 0;
  if (std::sscanf(line.c_str(), "moves count %lld p50 %lld p90 %lld p99 %lld", &count, &p50, &p90, &p99) != 4)
    return false;
  report.serverMoves = count;
  report.serverP50Us = p50;
  report.serverP99Us = p99;
  return true;
}

// What the run reads from the bots' lines as they come.
class LoadTally {
 public:
  LoadTally(const LoadOptions& o, LoadReport& report, pid_t server) : o_(o), report_(report), server_(server) {
    ends_.assign(static_cast<size_t>(o.tables), 0);
    long long ticks = 0;
    processUse(server_, ticks, kbBefore_);  // the server's size before any table
  }
  // A line of table's seat.
  void onLine(int table, int seat, const std::string& line) {
    if (line.rfind("room ", 0) == 0 && ++seated_ == 4 * o_.tables) startMeasuring();
    if (line.rfind("error", 0) == 0 && report_.error.empty())
      report_.error = "table " + std::to_string(table) + " seat " + std::to_string(seat) + " stopped: " + line;
    if (line.rfind("latency", 0) == 0) {
      std::istringstream values(line.substr(7));
      long long us;
      while (values >> us) latencies_.push_back(us);
    }
    if (seat != 0) return;
    if (line.rfind("deal ", 0) == 0) {
      if (++report_.deals == kSettledDeals) {
        long long ticks = 0;
        processUse(server_, ticks, report_.serverKbAtSettled);
      }
      if (measuring_) ++report_.dealsMeasured;
    }
    if (line.rfind("end ", 0) == 0 && table >= 0 && table < o_.tables && ++ends_[static_cast<size_t>(table)] == o_.rooms)
      ++report_.tablesDone;
  }
  // Every player seated: logons and registrations (password hashing) are over, the
  // server's CPU from here on is the play's.
  void startMeasuring() {
    if (measuring_) return;
    measuring_ = true;
    long long kb = 0;
    processUse(server_, ticksBefore_, kb);
  }
  void finish() {
    long long ticksAfter = 0, kbAfter = 0;
    processUse(server_, ticksAfter, kbAfter);
    report_.serverKbAtEnd = kbAfter;
    const double msPerTick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    if (measuring_ && report_.dealsMeasured > 0)
      report_.serverCpuMsPerDeal = static_cast<double>(ticksAfter - ticksBefore_) * msPerTick / report_.dealsMeasured;
    if (o_.tables > 0) report_.serverKbPerTable = (kbAfter - kbBefore_) / o_.tables;
    report_.latencySamples = latencies_.size();
    report_.latencyP50Us = percentile(latencies_, 50);
    report_.latencyP99Us = percentile(latencies_, 99);
  }

 private:
  const LoadOptions& o_;
  LoadReport& report_;
  pid_t server_;
  std::vector<int> ends_;
  std::vector<long long> latencies_;
  int seated_ = 0;
  bool measuring_ = false;
  long long ticksBefore_ = 0, kbBefore_ = 0;
};

bool startBot(std::vector<std::unique_ptr<Bot>>& bots, const std::string& program, std::vector<std::string> args,
              int table, int seat) {
  bots.push_back(std::make_unique<Bot>());
  bots.back()->table = table;
  bots.back()->seat = seat;
  return bots.back()->child.start(program, std::move(args));
}

// The bots' lines until every program ended or the time is up. A creator of its own
// process seated in a room brings three guest processes for it (sameProcess false).
void readBots(std::vector<std::unique_ptr<Bot>>& bots, const std::string& address, const LoadOptions& o,
              Clock::time_point deadline, LoadTally& tally, LoadReport& report) {
  size_t open = bots.size();
  while (open > 0 && Clock::now() < deadline) {
    std::vector<pollfd> fds;
    for (auto& b : bots) fds.push_back(pollfd{b->open ? b->child.fd() : -1, POLLIN, 0});
    poll(fds.data(), fds.size(), 200);
    for (size_t i = 0; i < fds.size(); ++i) {
      Bot& b = *bots[i];
      if (!b.open || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      std::vector<std::string> lines;
      const bool more = b.child.read(lines);
      for (const std::string& line : lines) {
        int table = b.table, seat = b.seat;
        std::string text = line;
        if (b.seat < 0) {  // "T.S LINE" from a process of whole tables
          int used = 0;
          if (std::sscanf(line.c_str(), "%d.%d %n", &table, &seat, &used) < 2 || used == 0) continue;
          text = line.substr(static_cast<size_t>(used));
        }
        tally.onLine(table, seat, text);
        if (b.seat == 0 && text.rfind("room ", 0) == 0) {  // the creator's room: three guest processes
          for (int guest = 1; guest < 4; ++guest) {
            if (!startBot(bots, o.botProgram, botArgs(address, table, guest, text.substr(5), o), table, guest)) {
              report.error = "no bot";
              return;
            }
            ++open;
          }
        }
      }
      if (!more) b.open = false, --open;
    }
  }
  if (open > 0 && report.error.empty()) report.error = "time limit reached";
}

}  // namespace

std::string loadSettings(const std::string& settingsXml) {
  std::string text = std::regex_replace(settingsXml, std::regex("cardCosts=\"[^\"]*\""), "cardCosts=\"0,0\"");
  text = std::regex_replace(text, std::regex("maxPerAddress=\"[^\"]*\""), "maxPerAddress=\"100000\"");
  text = std::regex_replace(text, std::regex("tables=\"[^\"]*\""), "tables=\"1000\"");
  text = std::regex_replace(text, std::regex("iterations=\"[^\"]*\""), "iterations=\"1000\"");
  return std::regex_replace(text, std::regex("registrations=\"[^\"]*\""), "registrations=\"1000000\"");
}

long long percentile(std::vector<long long> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const size_t at = std::min(samples.size() - 1, static_cast<size_t>(p / 100.0 * static_cast<double>(samples.size())));
  return samples[at];
}

LoadReport runLoad(const LoadOptions& o) {
  LoadReport report;
  report.tables = o.tables;
  std::ifstream in(o.configFile);
  if (!in) return report.error = "cannot read " + o.configFile, report;
  const std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string configPath = writeTempFile(loadSettings(settings));
  const std::string statsPath = writeTempFile("");
  if (configPath.empty() || statsPath.empty()) return report.error = "cannot write the settings file", report;
  struct Remove {
    std::string path;
    ~Remove() { unlink(path.c_str()); }
  } removeConfig{configPath}, removeStats{statsPath};

  // The server on the first CPUs, the bots (and this program) on the others.
  const int cpus = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  const bool pinned = o.serverCpus > 0 && cpus > o.serverCpus;
  if (pinned) runOn(0, o.serverCpus - 1);
  Child server;
  std::string ready;
  const bool started = server.start(o.serverProgram,
                                    {"--db", o.dbPath, "--seed", std::to_string(o.seed), "--config", configPath,
                                     "--login-port", "0", "--http-port", "0", "--game-port", "0", "--move-stats",
                                     statsPath},
                                    o.serverLog);
  if (pinned) runOn(o.serverCpus, cpus - 1);
  if (!started || !waitForLine(server, "login=", 20000, ready)) return report.error = "the server did not start", report;
  int loginPort = 0;
  std::sscanf(ready.c_str(), "login=%d", &loginPort);
  const std::string address = "127.0.0.1:" + std::to_string(loginPort);

  const Clock::time_point begin = Clock::now();
  LoadTally tally(o, report, server.pid());
  std::vector<std::unique_ptr<Bot>> bots;
  if (o.botProcesses > 0) {  // whole tables, shared out over a few processes
    const int processes = std::min(o.botProcesses, o.tables);
    for (int k = 0, first = 0; k < processes; ++k) {
      const int count = o.tables / processes + (k < o.tables % processes ? 1 : 0);
      if (!startBot(bots, o.botProgram, tablesArgs(address, first, count, o), first, -1))
        return report.error = "no bot", report;
      first += count;
    }
  } else {  // a process per player: the creators first, their guests once they are seated
    for (int t = 0; t < o.tables; ++t)
      if (!startBot(bots, o.botProgram, botArgs(address, t, 0, "", o), t, 0)) return report.error = "no bot", report;
  }
  readBots(bots, address, o, begin + std::chrono::seconds(o.timeoutSeconds), tally, report);
  report.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  tally.finish();
  server.stop();  // the server writes its move statistics as it stops
  if (!readMoveStats(statsPath, report) && report.error.empty()) report.error = "no move statistics from the server";
  return report;
}

}  // namespace bot
