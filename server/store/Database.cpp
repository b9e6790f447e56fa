#include "server/store/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string_view>

#include "engine/core/log.h"

namespace server {
namespace {

// Each entry moves the schema one version up.
const char* const kMigrations[] = {
    // 1: accounts, notices, records, trade.
    "CREATE TABLE accounts ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL UNIQUE, salt TEXT NOT NULL,"
    " password_hash TEXT NOT NULL, nickname TEXT NOT NULL DEFAULT '', gender INTEGER NOT NULL DEFAULT 0,"
    " room_cards INTEGER NOT NULL DEFAULT 0, score INTEGER NOT NULL DEFAULT 0,"
    " agent_level INTEGER NOT NULL DEFAULT 0, channel TEXT NOT NULL DEFAULT '',"
    " head_url TEXT NOT NULL DEFAULT '', position TEXT NOT NULL DEFAULT '', ip TEXT NOT NULL DEFAULT '',"
    " phone TEXT NOT NULL DEFAULT '', CHECK (room_cards >= 0));"
    "INSERT INTO sqlite_sequence (name, seq) VALUES ('accounts', 100000);"
    "CREATE TABLE notices (key TEXT PRIMARY KEY, text TEXT NOT NULL);"
    "CREATE TABLE game_rooms (id INTEGER PRIMARY KEY AUTOINCREMENT, room_num INTEGER NOT NULL,"
    " play_time INTEGER NOT NULL, text TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE room_players (room_id INTEGER NOT NULL REFERENCES game_rooms(id), seat INTEGER NOT NULL,"
    " user_id INTEGER NOT NULL, nickname TEXT NOT NULL, total_score INTEGER NOT NULL,"
    " PRIMARY KEY (room_id, seat));"
    "CREATE TABLE game_deals (id INTEGER PRIMARY KEY AUTOINCREMENT, room_id INTEGER NOT NULL REFERENCES game_rooms(id),"
    " deal_index INTEGER NOT NULL, play_time INTEGER NOT NULL, scores BLOB NOT NULL, replay BLOB NOT NULL);"
    "CREATE TABLE card_transfers (id INTEGER PRIMARY KEY AUTOINCREMENT, seller_id INTEGER NOT NULL,"
    " target_id INTEGER NOT NULL, kind INTEGER NOT NULL, count INTEGER NOT NULL, time INTEGER NOT NULL);"
    "CREATE TABLE shop_orders (order_text TEXT PRIMARY KEY, user_id INTEGER NOT NULL, item_type INTEGER NOT NULL,"
    " amount INTEGER NOT NULL, cards INTEGER NOT NULL, time INTEGER NOT NULL);",
    // 2: lookups by player.
    "CREATE INDEX room_players_user ON room_players(user_id);"
    "CREATE INDEX card_transfers_seller ON card_transfers(seller_id);"
    "CREATE INDEX card_transfers_target ON card_transfers(target_id);",
    // 3: rooms and deals written as they are played: a room stays open (unlisted) until
    // it ends, with what a restarted game server needs to take it up again (its server,
    // owner, rules and deal count); a deal stays unfinished until its settlement and
    // keeps its shuffle seed and the table's log of moves.
    "ALTER TABLE game_rooms ADD COLUMN open INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE game_rooms ADD COLUMN server_id INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE game_rooms ADD COLUMN owner_id INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE game_rooms ADD COLUMN rule_bits INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE game_rooms ADD COLUMN play_index INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE game_rooms ADD COLUMN deal_total INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE game_rooms ADD COLUMN cards_paid INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE game_deals ADD COLUMN finished INTEGER NOT NULL DEFAULT 1;"
    "ALTER TABLE game_deals ADD COLUMN seed INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE game_deals ADD COLUMN moves BLOB NOT NULL DEFAULT x'';"
    "CREATE INDEX game_rooms_open ON game_rooms(open, server_id);",
};

}  // namespace

Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
  if (!db || sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
    engine::logError("store", "prepare failed: %s", db ? sqlite3_errmsg(db) : "no database");
    stmt_ = nullptr;
  }
}

Statement::Statement(sqlite3* db, sqlite3_stmt* cached, bool* inUse) : db_(db), stmt_(cached), inUse_(inUse) {
  *inUse_ = true;
}

Statement::~Statement() { release(); }

// Three states meet here: lent (both pointers set), owned (stmt_ alone) and empty. Both pointers
// end null, so a second call does nothing.
void Statement::release() {
  if (stmt_ && inUse_) {
    // The reset ends a query left half read, which could otherwise hold its read lock. SQLite
    // keeps bound values across a reset, so they are cleared separately and the next borrower
    // starts with NULLs.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    *inUse_ = false;
  } else if (stmt_) {
    sqlite3_finalize(stmt_);
  }
  stmt_ = nullptr;
  inUse_ = nullptr;
}

// The source is emptied so that its destructor neither finalizes the handle nor clears the inUse
// flag while the new holder still works with it.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), inUse_(other.inUse_), done_(other.done_) {
  other.stmt_ = nullptr;
  other.inUse_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    release();
    db_ = other.db_;
    stmt_ = other.stmt_;
    inUse_ = other.inUse_;
    done_ = other.done_;
    other.stmt_ = nullptr;
    other.inUse_ = nullptr;
  }
  return *this;
}

Statement& Statement::bind(int index, long long value) {
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::bind(int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's string may be a
  // temporary.
  if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::bindBlob(int index, const std::vector<uint8_t>& bytes) {
  // An empty vector's data() may be null, and SQLite binds a null pointer as NULL, which NOT NULL
  // columns such as scores and replay refuse. The "" gives a blob of length zero instead.
  if (stmt_) sqlite3_bind_blob(stmt_, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()), int(bytes.size()), SQLITE_TRANSIENT);
  return *this;
}

bool Statement::step() {
  if (!stmt_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  done_ = rc == SQLITE_DONE;
  if (!done_) engine::logError("store", "statement failed: %s", sqlite3_errmsg(db_));
  return false;
}

// Rows are stepped over and dropped. After a failed prepare the first step() returns false with
// done_ still false, so that failure comes out here too.
bool Statement::run() {
  while (step()) {
  }
  return done_;
}

long long Statement::integer(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }

std::string Statement::text(int column) const {
  if (!stmt_) return std::string();
  // The text is fetched before its byte count, because fetching may convert the value and the
  // count must be that of the converted form. SQL NULL gives a null pointer and reads as empty.
  const unsigned char* p = sqlite3_column_text(stmt_, column);
  return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(stmt_, column)) : std::string();
}

std::vector<uint8_t> Statement::blob(int column) const {
  if (!stmt_) return {};
  const uint8_t* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
  int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>();
}

Database::~Database() { close(); }

bool Database::open(const std::string& path) {
  close();
  // The file is created owner-only; SQLite gives its journal, WAL and shared-memory
  // files the mode of the database file.
  if (path != ":memory:" && path.compare(0, 5, "file:") != 0) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    engine::logError("store", "cannot open database %s: %s", path.c_str(), db_ ? sqlite3_errmsg(db_) : "");
    // SQLite usually hands out a connection even when opening fails; close() frees it once the
    // error text has been read.
    close();
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // This setting belongs to the connection, not to the file, and has no effect inside a
  // transaction, so it is made at each open and ahead of the migrations.
  exec("PRAGMA foreign_keys = ON");
  if (path != ":memory:") {
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = NORMAL");
  }
  if (!migrate()) {
    close();
    return false;
  }
  return true;
}

// The cached statement of this SQL text, prepared on first use; null when it does not prepare.
Database::Cached* Database::cached(const char* sql) const {
  // Entries are found by their text, not by the pointer, so equal SQL from two places shares one
  // statement. Different texts may share a hash, hence the range and the full comparison.
  const size_t hash = std::hash<std::string_view>{}(std::string_view(sql));
  auto range = cache_.equal_range(hash);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second->sql == sql) return it->second.get();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    engine::logError("store", "prepare failed: %s", sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    return nullptr;
  }
  auto entry = std::make_unique<Cached>();
  entry->sql = sql;
  entry->stmt = stmt;
  // Each entry has its own allocation, so the inUse address lent to a Statement stays valid while
  // the map grows.
  return cache_.emplace(hash, std::move(entry))->second.get();
}

Statement Database::prepare(const char* sql) const {
  if (!db_) return Statement(db_, sql);
  Cached* entry = cached(sql);
  if (!entry) return Statement();
  if (entry->inUse) return Statement(db_, sql);  // the same text nested: one of its own
  return Statement(db_, entry->stmt, &entry->inUse);
}

// Statements lent out must have ended before this, as they point at handles and flags that go with
// the cache.
void Database::close() {
  for (auto& entry : cache_) sqlite3_finalize(entry.second->stmt);
  cache_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Database::exec(const char* sql) {
  char* message = nullptr;
  if (!db_ || sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    engine::logError("store", "exec failed: %s", message ? message : "no database");
    sqlite3_free(message);
    return false;
  }
  return true;
}

long long Database::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }
int Database::changes() const { return db_ ? sqlite3_changes(db_) : 0; }
// The version is the number of entries, now 3. New steps go at the end, because the stored version
// is also the index of the next entry to run.
int Database::latestSchemaVersion() { return int(sizeof(kMigrations) / sizeof(kMigrations[0])); }

int Database::schemaVersion() const {
  Statement s = prepare("SELECT version FROM schema_version");
  return s.step() ? int(s.integer(0)) : 0;
}

bool Database::migrate() {
  if (!exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) return false;
  // A fresh table has no row, so one with version 0 is added for the later UPDATE to change.
  if (!prepare("SELECT 1 FROM schema_version").step()) {
    if (!prepare("INSERT INTO schema_version (version) VALUES (0)").run()) return false;
  }
  int version = schemaVersion();
  if (version > latestSchemaVersion()) {
    engine::logError("store", "database schema %d is newer than this server (%d)", version, latestSchemaVersion());
    return false;
  }
  // From version 1 this runs kMigrations[1] and kMigrations[2], storing 2 and then 3; at version 3
  // nothing runs.
  for (int v = version; v < latestSchemaVersion(); ++v) {
    if (!begin()) return false;
    // The step and its version number share a transaction and take effect together. When a
    // statement fails midway, the rollback also undoes the earlier ones, since SQLite's schema
    // changes are transactional.
    bool ok = exec(kMigrations[v]) && prepare("UPDATE schema_version SET version = ?").bind(1, v + 1).run();
    if (!ok) {
      rollback();
      engine::logError("store", "migration to schema %d failed", v + 1);
      return false;
    }
    commit();
  }
  return true;
}

}  // namespace server
