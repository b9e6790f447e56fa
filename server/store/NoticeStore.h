// Published texts by key (notices, shop title, addresses, closed servers). UTF-8.
#pragma once

#include <string>

#include "server/store/Database.h"

namespace server {

class NoticeStore {
 public:
  explicit NoticeStore(Database& db) : db_(db) {}
  bool set(const std::string& key, const std::string& text);
  bool get(const std::string& key, std::string& text) const;

 private:
  Database& db_;
};

}  // namespace server
