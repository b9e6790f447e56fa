// Checkpoints a database in WAL mode from a thread of its own, so that the loop's
// commits never wait for the copy of the log into the database file and its fsync.
// (SQLite's automatic checkpoint runs inside the commit that crosses its threshold: with
// every deal written move by move, that held the whole game server for milliseconds
// about once a second.) start() turns the automatic checkpoint of the owner's
// connection off and opens a connection of its own; every periodMs a passive pass
// copies what the log holds without waiting for the loop's writes. When the log has
// grown past maxLogBytes anyway (the loop wrote on through every passive pass, so the
// log never emptied and could not start over), one pass restarts it: that pass holds
// the loop's next write for the copy's time, once per that many bytes instead of once
// per thousand pages. Durability is the owner's (what a commit has written stays).
// stop() and the destructor end the thread and give the owner's connection its
// automatic checkpoint back. The owner's database must outlive this object.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "server/store/Database.h"

struct sqlite3;

namespace server {

class WalCheckpointer {
 public:
  struct Pass {
    bool ok = false;
    int logFrames = 0;     // frames in the log when the pass ran
    int copiedFrames = 0;  // of them, in the database file after it
    bool restarted = false;
  };

  WalCheckpointer() = default;
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // periodMs 0: no thread, passes only by pass() (tests). False when the file cannot
  // be opened or SQLite is built without threads.
  bool start(Database& db, const std::string& path, int periodMs = 100, long long maxLogBytes = 64ll << 20);
  void stop();
  // One pass now (on the caller's thread).
  Pass pass();

 private:
  void run(int periodMs);

  Database* owner_ = nullptr;
  sqlite3* db_ = nullptr;
  long long maxLogBytes_ = 0;
  long long pageBytes_ = 4096;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

}  // namespace server
