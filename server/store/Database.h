// A thin layer over SQLite: one connection, prepared statements with bound values
// (no SQL is ever built from outside input), transactions, and the versioned schema
// (a schema_version table; migrations run in order at open, each in a transaction).
// Errors are return values with one error line; nothing throws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const char* sql);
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
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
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

  Statement prepare(const char* sql) const { return Statement(db_, sql); }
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

  sqlite3* db_ = nullptr;
};

}  // namespace server
