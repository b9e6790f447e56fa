// Room-card trade: transfers from an agent to another player, and payment orders.
// A transfer debits the seller, credits the target and writes its record in one
// transaction; a failure at any step rolls all of it back. A seam (setFaultInjector)
// lets tests fail the transfer after any step. An order credits its cards once per
// order text, however often the same report comes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/store/Database.h"

namespace server {

enum class TransferStep { Begin, DebitSeller, CreditTarget, WriteRecord, Commit };

enum class TransferResult { Done, NoSeller, NoTarget, SameAccount, BadCount, NotEnoughCards, Failed };

enum class OrderResult { Credited, AlreadyCredited, NoAccount, Failed };

struct TransferRecord {
  long long id = 0;
  uint32_t sellerId = 0;
  uint32_t targetId = 0;
  int kind = 0;
  int count = 0;
  long long time = 0;  // seconds since the epoch
  std::string targetNickname;
};

class TradeStore {
 public:
  // Returns true to make the transfer fail right after the given step.
  using FaultInjector = std::function<bool(TransferStep)>;

  explicit TradeStore(Database& db) : db_(db) {}
  void setFaultInjector(FaultInjector injector) { fault_ = std::move(injector); }

  TransferResult transfer(uint32_t sellerId, uint32_t targetId, int kind, int count, long long now);
  std::vector<TransferRecord> transfersBySeller(uint32_t sellerId, int limit = 100) const;
  std::vector<TransferRecord> transfersToTarget(uint32_t targetId, int limit = 100) const;

  OrderResult creditOrder(const std::string& orderText, uint32_t userId, int itemType, int amount, int cards,
                          long long now);

 private:
  bool failsAfter(TransferStep step) const { return fault_ && fault_(step); }
  std::vector<TransferRecord> list(const char* sql, uint32_t id, int limit) const;

  Database& db_;
  FaultInjector fault_;
};

}  // namespace server
