/*
 * Keeps one text per key in the notices table: writing an existing key replaces its text, and
 * reading an unknown key returns false without touching the caller's string.
 */
#include "server/store/NoticeStore.h"

namespace server {

bool NoticeStore::set(const std::string& key, const std::string& text) {
  Statement s = db_.prepare("INSERT INTO notices (key, text) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET text = ?2");
  s.bind(1, key).bind(2, text);
  return s.run();
}

bool NoticeStore::get(const std::string& key, std::string& text) const {
  Statement s = db_.prepare("SELECT text FROM notices WHERE key = ?");
  s.bind(1, key);
  if (!s.step()) return false;
  text = s.text(0);
  return true;
}

}  // namespace server
