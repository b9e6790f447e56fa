// A thin layer over SQLite: one connection, prepared statements with bound values
// (no SQL is ever built from outside input), transactions, and the versioned schema
// (a schema_version table; migrations run in order at open, each in a transaction).
// Statements are prepared once per connection: prepare() hands out the cached one for
// its SQL text, and giving it back (the Statement's end) resets it and clears its
// values; a text whose statement is in use already gets one of its own for the while.
// Statements do not outlive their database. Errors are return values with one error
// line; nothing throws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const char* sql);
  // A cached statement lent out: *inUse is set until this one ends.
  Statement(sqlite3* db, sqlite3_stmt* cached, bool* inUse);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  Statement& bind(int index, long long value);
  Statement& bind(int index, const std::string& text);
  Statement& bindBlob(int index, const std::vector<uint8_t>& bytes);
  // One step: true while a row is there; done() tells a finished statement from an error.
  bool step();
  bool done() const { return done_; }
  // Runs to the end; false on an error.
  bool run();

  long long integer(int column) const;
  std::string text(int column) const;
  std::vector<uint8_t> blob(int column) const;

 private:
  void release();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool* inUse_ = nullptr;  // set for a lent statement: reset and handed back, not finalized
  bool done_ = false;
};

class Database {
 public:
  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (creating) the file, or ":memory:", and migrates the schema.
  bool open(const std::string& path);
  void close();
  bool isOpen() const { return db_ != nullptr; }

  Statement prepare(const char* sql) const;
  bool exec(const char* sql);
  bool begin() { return exec("BEGIN IMMEDIATE"); }
  bool commit() { return exec("COMMIT"); }
  void rollback() { exec("ROLLBACK"); }
  long long lastInsertId() const;
  int changes() const;
  int schemaVersion() const;

  static int latestSchemaVersion();

 private:
  bool migrate();

  struct Cached {
    std::string sql;
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
  };
  Cached* cached(const char* sql) const;

  sqlite3* db_ = nullptr;
  // By the hash of the SQL text, so that a lookup builds no string.
  mutable std::unordered_multimap<size_t, std::unique_ptr<Cached>> cache_;
};

}  // namespace server
