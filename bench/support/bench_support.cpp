/*
 * Times child processes from spawn to exit, reduces samples to a median and puts a value, its
 * anchor and their ratio into the benchmark's counters. The functions keep no state between calls;
 * the caller carries results from one to the next. A screenshot folder is made before the runs
 * that write to it and removed after them.
 */
#include "bench/support/bench_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "engine/render/sdl_offscreen_backend.h"

extern char** environ;

namespace bench {

namespace {
using Clock = std::chrono::steady_clock;
}

ProgramRun runProgram(const std::vector<std::string>& args) {
  ProgramRun result;
  if (args.empty()) return result;
  std::vector<char*> argv;
  // These pointers borrow the strings in args, which must stay unchanged until the spawn.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto start = Clock::now();
  pid_t pid = 0;
  // No PATH search is done, so the first argument must be a path to the program.
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  rusage usage{};
  // Reaps the child and reads the usage of this child alone.
  wait4(pid, &status, 0, &usage);
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    result.millis = ms;
    result.peakKb = usage.ru_maxrss;
  }
  return result;
}

double median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // An even count gives the upper middle: 4 samples give index 2, the third smallest.
  return samples[samples.size() / 2];
}

double bareFrameMicros() {
  engine::SdlOffscreenBackend backend(1280, 720);
  double best = 1e12;
  for (int batch = 0; batch < 5; ++batch) {
    auto start = Clock::now();
    const int frames = 50;
    for (int i = 0; i < frames; ++i) {
      backend.clear(engine::Color4B(0, 0, 0, 255));
      backend.present();
    }
    // The fastest batch counts, since other load can only slow one down.
    best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames);
  }
  return best;
}

void reportBesideAnchor(benchmark::State& state, const char* valueName, double value, const char* anchorName,
                        double anchor, const char* ratioName) {
  state.counters[valueName] = value;
  state.counters[anchorName] = anchor;
  state.counters[ratioName] = anchor > 0 ? value / anchor : 0;
}

std::string makeShotFolder(const char* prefix) {
  std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
  // mkdtemp overwrites the X's in place, so it needs a writable, terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  return mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

void removeShotFolder(const std::string& folder) {
  if (folder.empty()) return;
  // rmdir takes only an empty folder, so the screenshot goes first.
  unlink((folder + "/screen.png").c_str());
  rmdir(folder.c_str());
}

}  // namespace bench
