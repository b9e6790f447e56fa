/*
 * Checkpoints the log through a second SQLite connection while the owner's automatic checkpoint is
 * off. start opens that connection and launches the thread, run calls pass once per period, and
 * stop undoes it in order: join the thread, close the connection, restore the owner's setting.
 */
#include "server/store/WalCheckpointer.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/core/log.h"

namespace server {

WalCheckpointer::~WalCheckpointer() { stop(); }

bool WalCheckpointer::start(Database& db, const std::string& path, int periodMs, long long maxLogBytes) {
  stop();
  if (!sqlite3_threadsafe()) {
    engine::logError("store", "SQLite without threads: the log is checkpointed on commit");
    return false;
  }
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    engine::logError("store", "checkpoints: cannot open %s: %s", path.c_str(), db_ ? sqlite3_errmsg(db_) : "");
    // A failed open can still hand out a handle, which has to be closed; closing null does
    // nothing.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);  // a restarting pass waits for the loop's write in progress
  // A first read opens the file and its log (the connection finds the WAL mode there).
  sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  sqlite3_stmt* page = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &page, nullptr) == SQLITE_OK && sqlite3_step(page) == SQLITE_ROW)
    pageBytes_ = sqlite3_column_int64(page, 0);
  sqlite3_finalize(page);
  owner_ = &db;
  maxLogBytes_ = maxLogBytes;
  // Done only after the own connection is open, so a failed start does not leave the owner without
  // checkpoints.
  owner_->exec("PRAGMA wal_autocheckpoint = 0");
  stopping_ = false;
  if (periodMs > 0) thread_ = std::thread([this, periodMs] { run(periodMs); });
  return true;
}

void WalCheckpointer::stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    // Joined before the close below, because a pass in progress still uses db_.
    thread_.join();
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  if (owner_ && owner_->isOpen()) owner_->exec("PRAGMA wal_autocheckpoint = 1000");  // SQLite's default
  owner_ = nullptr;
}

WalCheckpointer::Pass WalCheckpointer::pass() {
  Pass p;
  if (!db_) return p;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &p.logFrames, &p.copiedFrames);
  // With 4096-byte pages and a limit of 64 MiB the restart comes above 16384 frames.
  if (rc == SQLITE_OK && static_cast<long long>(p.logFrames) * pageBytes_ > maxLogBytes_) {
    rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, &p.logFrames, &p.copiedFrames);
    p.restarted = rc == SQLITE_OK;
  }
  p.ok = rc == SQLITE_OK || rc == SQLITE_BUSY;  // busy: the loop was writing; the next pass goes on
  if (!p.ok) engine::logError("store", "checkpoint failed: %s", sqlite3_errmsg(db_));
  return p;
}

void WalCheckpointer::run(int periodMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The wait gives false when the period runs out and true once stopping_ is set. The lock is
  // dropped during a pass, so stop() can set the flag meanwhile, and the next wait sees it at
  // once.
  while (!wake_.wait_for(lock, std::chrono::milliseconds(periodMs), [this] { return stopping_; })) {
    lock.unlock();
    pass();
    lock.lock();
  }
}

}  // namespace server
