// A bounded table of entries that expire, keyed by text: codes and tokens of the web
// services, failure counts of the logon throttle. Entries are kept in the order they
// were last put; one table gives every entry the same lifetime, so that order is also
// the order of expiry and dropping the expired ones looks at the front only (no scan
// of the whole table per request). When the table is full, putting a new key drops the
// oldest entry. Time is the caller's (seconds or any steady unit).
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace server {

template <class V>
class ExpiringTable {
 public:
  explicit ExpiringTable(size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

  // Inserts or replaces the entry; it becomes the newest.
  V& put(const std::string& key, V value, long long expires) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      order_.erase(it->second);
      index_.erase(it);
    }
    while (index_.size() >= capacity_) dropOldest();
    order_.push_back(Entry{key, std::move(value), expires});
    index_[key] = std::prev(order_.end());
    return order_.back().value;
  }

  // The live entry, or null; an expired one is dropped on the way.
  V* find(const std::string& key, long long now) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    if (it->second->expires <= now) {
      order_.erase(it->second);
      index_.erase(it);
      return nullptr;
    }
    return &it->second->value;
  }

  bool erase(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    order_.erase(it->second);
    index_.erase(it);
    return true;
  }

  // Drops the expired entries at the front.
  void prune(long long now) {
    while (!order_.empty() && order_.front().expires <= now) dropOldest();
  }

  size_t size() const { return index_.size(); }
  size_t capacity() const { return capacity_; }

 private:
  struct Entry {
    std::string key;
    V value;
    long long expires;
  };

  void dropOldest() {
    index_.erase(order_.front().key);
    order_.pop_front();
  }

  size_t capacity_;
  std::list<Entry> order_;
  std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

}  // namespace server
