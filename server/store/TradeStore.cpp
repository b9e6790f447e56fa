/*
 * Changes room-card balances together with the row that explains the change, so neither is kept
 * without the other. A transfer validates its arguments and both accounts before the transaction
 * opens, then `ok` carries the first failure past the remaining steps to one shared rollback. An
 * order inserts its row first and adds cards only if that row is new. Both transfer listings share
 * one row reader, which ties them to the same column order.
 */
#include "server/store/TradeStore.h"

#include "engine/core/log.h"

namespace server {

TransferResult TradeStore::transfer(uint32_t sellerId, uint32_t targetId, int kind, int count, long long now) {
  // A negative count would reverse the trade: subtracting -5 would add five cards to the seller.
  if (count <= 0) return TransferResult::BadCount;
  if (sellerId == targetId) return TransferResult::SameAccount;
  Statement seller = db_.prepare("SELECT room_cards FROM accounts WHERE id = ?");
  seller.bind(1, static_cast<long long>(sellerId));
  if (!seller.step()) return TransferResult::NoSeller;
  Statement target = db_.prepare("SELECT 1 FROM accounts WHERE id = ?");
  target.bind(1, static_cast<long long>(targetId));
  if (!target.step()) return TransferResult::NoTarget;

  if (!db_.begin()) return TransferResult::Failed;
  bool ok = !failsAfter(TransferStep::Begin);
  if (ok) {
    // The balance test is part of the update itself: with 3 cards and a count of 5 no row matches,
    // and the balance cannot drop below zero here.
    Statement debit = db_.prepare("UPDATE accounts SET room_cards = room_cards - ?1 WHERE id = ?2 AND room_cards >= ?1");
    debit.bind(1, count).bind(2, static_cast<long long>(sellerId));
    ok = debit.run();
    // changes() refers to the debit just run, so it is read before any other statement. Zero rows
    // is an ordinary refusal, which returns without the log line below.
    if (ok && db_.changes() != 1) {
      db_.rollback();
      return TransferResult::NotEnoughCards;
    }
    ok = ok && !failsAfter(TransferStep::DebitSeller);
  }
  if (ok) {
    Statement credit = db_.prepare("UPDATE accounts SET room_cards = room_cards + ? WHERE id = ?");
    credit.bind(1, count).bind(2, static_cast<long long>(targetId));
    // Requiring one changed row catches a target account that no longer exists, which would
    // otherwise lose the debited cards.
    ok = credit.run() && db_.changes() == 1 && !failsAfter(TransferStep::CreditTarget);
  }
  if (ok) {
    Statement record = db_.prepare("INSERT INTO card_transfers (seller_id, target_id, kind, count, time) VALUES (?, ?, ?, ?, ?)");
    record.bind(1, static_cast<long long>(sellerId)).bind(2, static_cast<long long>(targetId)).bind(3, kind).bind(4, count).bind(5, now);
    ok = record.run() && !failsAfter(TransferStep::WriteRecord);
  }
  // The Commit fault is asked for before the real commit, because a committed transfer could no
  // longer be rolled back.
  if (ok) ok = !failsAfter(TransferStep::Commit) && db_.commit();
  if (!ok) {
    db_.rollback();
    engine::logError("store", "room-card transfer %u -> %u rolled back", sellerId, targetId);
    return TransferResult::Failed;
  }
  return TransferResult::Done;
}

// The SQL must take the id and then the limit as its two parameters, and select the seven columns
// in the order read below.
std::vector<TransferRecord> TradeStore::list(const char* sql, uint32_t id, int limit) const {
  std::vector<TransferRecord> out;
  Statement s = db_.prepare(sql);
  s.bind(1, static_cast<long long>(id)).bind(2, limit);
  while (s.step()) {
    TransferRecord r;
    r.id = s.integer(0);
    r.sellerId = static_cast<uint32_t>(s.integer(1));
    r.targetId = static_cast<uint32_t>(s.integer(2));
    r.kind = int(s.integer(3));
    r.count = int(s.integer(4));
    r.time = s.integer(5);
    r.targetNickname = s.text(6);
    out.push_back(r);
  }
  return out;
}

// The LEFT JOIN keeps transfers whose target account is gone; their nickname comes back empty.
std::vector<TransferRecord> TradeStore::transfersBySeller(uint32_t sellerId, int limit) const {
  return list(
      "SELECT t.id, t.seller_id, t.target_id, t.kind, t.count, t.time, COALESCE(a.nickname, '') FROM card_transfers t"
      " LEFT JOIN accounts a ON a.id = t.target_id WHERE t.seller_id = ? ORDER BY t.id DESC LIMIT ?",
      sellerId, limit);
}

// The nickname is still the target's, so it is the same on each row; the seller appears only by
// id.
std::vector<TransferRecord> TradeStore::transfersToTarget(uint32_t targetId, int limit) const {
  return list(
      "SELECT t.id, t.seller_id, t.target_id, t.kind, t.count, t.time, COALESCE(a.nickname, '') FROM card_transfers t"
      " LEFT JOIN accounts a ON a.id = t.target_id WHERE t.target_id = ? ORDER BY t.id DESC LIMIT ?",
      targetId, limit);
}

OrderResult TradeStore::creditOrder(const std::string& orderText, uint32_t userId, int itemType, int amount, int cards,
                                    long long now) {
  Statement user = db_.prepare("SELECT 1 FROM accounts WHERE id = ?");
  user.bind(1, static_cast<long long>(userId));
  if (!user.step()) return OrderResult::NoAccount;
  if (!db_.begin()) return OrderResult::Failed;
  Statement order = db_.prepare(
      "INSERT OR IGNORE INTO shop_orders (order_text, user_id, item_type, amount, cards, time) VALUES (?, ?, ?, ?, ?, ?)");
  order.bind(1, orderText).bind(2, static_cast<long long>(userId)).bind(3, itemType).bind(4, amount).bind(5, cards).bind(6, now);
  if (!order.run()) {
    db_.rollback();
    return OrderResult::Failed;
  }
  // OR IGNORE lets a conflicting insert succeed without adding a row, so a repeat shows up as zero
  // changes, not as an error. The check must come before the credit.
  if (db_.changes() == 0) {
    db_.rollback();
    return OrderResult::AlreadyCredited;
  }
  Statement credit = db_.prepare("UPDATE accounts SET room_cards = room_cards + ? WHERE id = ?");
  credit.bind(1, cards).bind(2, static_cast<long long>(userId));
  if (!credit.run() || !db_.commit()) {
    db_.rollback();
    return OrderResult::Failed;
  }
  return OrderResult::Credited;
}

}  // namespace server
