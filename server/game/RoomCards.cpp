/*
 * Takes room cards from an account in one transaction: read the balance, subtract with a
 * conditional UPDATE, read again, commit. Once begin() has succeeded, each failing path rolls back
 * before it returns.
 */
#include "server/game/RoomCards.h"

#include "engine/core/log.h"

namespace server {
namespace {

bool readBalance(Database& db, uint32_t userId, long long& balance) {
  Statement s = db.prepare("SELECT room_cards FROM accounts WHERE id = ?");
  s.bind(1, static_cast<long long>(userId));
  if (!s.step()) return false;
  balance = s.integer(0);
  return true;
}

}  // namespace

ChargeResult chargeRoomCards(Database& db, uint32_t userId, int cards, long long& balance) {
  // A negative cost would add cards, since the UPDATE subtracts it.
  if (cards < 0) return ChargeResult::Failed;
  if (!db.begin()) return ChargeResult::Failed;
  if (!readBalance(db, userId, balance)) {
    db.rollback();
    return ChargeResult::Failed;
  }
  Statement debit = db.prepare("UPDATE accounts SET room_cards = room_cards - ?1 WHERE id = ?2 AND room_cards >= ?1");
  debit.bind(1, cards).bind(2, static_cast<long long>(userId));
  if (!debit.run()) {
    db.rollback();
    return ChargeResult::Failed;
  }
  // The WHERE clause tests and debits in one statement: with 5 cards and a cost of 8 no row
  // matches, changes() is 0, and balance keeps the 5 read above.
  if (db.changes() != 1) {
    db.rollback();
    return ChargeResult::NotEnough;
  }
  if (!readBalance(db, userId, balance) || !db.commit()) {
    db.rollback();
    engine::logError("game", "room-card charge of user %u failed", userId);
    return ChargeResult::Failed;
  }
  return ChargeResult::Charged;
}

}  // namespace server
