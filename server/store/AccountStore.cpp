/*
 * Keeps accounts in one SQL table, with values bound as parameters rather than written into the
 * text. Lookups share load, which turns a row into an Account; password checks share matches,
 * which also renews a weaker hash. Writers of a password store the salt and the full stored form
 * together, and refuse a form that yields no salt. changes() and lastInsertId() describe the
 * connection's latest write, so they must be read right after run().
 */
#include "server/store/AccountStore.h"

namespace server {
namespace {

// The columns load() reads, in its order.
const char* kSelectByName =
    "SELECT id, account, nickname, gender, room_cards, score, agent_level, channel, head_url, position, ip, phone"
    " FROM accounts WHERE account = ?";
const char* kSelectById =
    "SELECT id, account, nickname, gender, room_cards, score, agent_level, channel, head_url, position, ip, phone"
    " FROM accounts WHERE id = ?";

}  // namespace

// The hash is made before the insert, so a name that turns out to be taken costs a full hash as
// well.
uint32_t AccountStore::create(const std::string& account, const std::string& password, const std::string& nickname,
                              int gender, long long roomCards) {
  return createHashed(account, makePasswordHash(password, iterations_), nickname, gender, roomCards);
}

uint32_t AccountStore::createHashed(const std::string& account, const std::string& stored, const std::string& nickname,
                                    int gender, long long roomCards) {
  if (passwordHashSalt(stored).empty()) return 0;
  Statement s = db_.prepare(
      "INSERT OR IGNORE INTO accounts (account, salt, password_hash, nickname, gender, room_cards) VALUES (?, ?, ?, ?, ?, ?)");
  s.bind(1, account).bind(2, passwordHashSalt(stored)).bind(3, stored).bind(4, nickname).bind(5, gender).bind(6, roomCards);
  // OR IGNORE skips a conflicting row without an error: run() succeeds and changes() is 0, which
  // is how a taken name is noticed.
  if (!s.run() || db_.changes() != 1) return 0;
  return static_cast<uint32_t>(db_.lastInsertId());
}

// Columns are read by position, 0 to 11, so a column added or moved must change here and in both
// SELECT texts. Without a row, out is left as it was.
bool AccountStore::load(Statement& s, Account& out) const {
  if (!s.step()) return false;
  out.id = static_cast<uint32_t>(s.integer(0));
  out.account = s.text(1);
  out.nickname = s.text(2);
  out.gender = int(s.integer(3));
  out.roomCards = s.integer(4);
  out.score = s.integer(5);
  out.agentLevel = int(s.integer(6));
  out.channel = s.text(7);
  out.headUrl = s.text(8);
  out.position = s.text(9);
  out.ip = s.text(10);
  out.phone = s.text(11);
  return true;
}

bool AccountStore::findByName(const std::string& account, Account& out) const {
  Statement s = db_.prepare(kSelectByName);
  s.bind(1, account);
  return load(s, out);
}

bool AccountStore::findById(uint32_t id, Account& out) const {
  Statement s = db_.prepare(kSelectById);
  // Widened before binding, so an id above 2147483647 stays positive.
  s.bind(1, static_cast<long long>(id));
  return load(s, out);
}

// Reads (id, salt, password_hash) from the statement and checks the password; a good
// check of a weaker stored form writes a fresh hash.
bool AccountStore::matches(Statement& s, const std::string& password) const {
  if (!s.step()) return false;
  const uint32_t id = static_cast<uint32_t>(s.integer(0));
  // The statement must select id, salt and password_hash in that order; the stored form is column
  // 2 and the salt column 1.
  const PasswordCheck check = verifyPassword(s.text(2), s.text(1), password, iterations_);
  // The result is ignored on purpose: if the rewrite fails, the old hash stays and the answer to
  // this check still holds.
  if (check.needsUpgrade) replacePasswordHash(id, makePasswordHash(password, iterations_));
  return check.ok;
}

bool AccountStore::checkPassword(uint32_t id, const std::string& password) const {
  Statement s = db_.prepare("SELECT id, salt, password_hash FROM accounts WHERE id = ?");
  s.bind(1, static_cast<long long>(id));
  return matches(s, password);
}

bool AccountStore::checkPasswordByName(const std::string& account, const std::string& password, Account& out) const {
  Statement s = db_.prepare("SELECT id, salt, password_hash FROM accounts WHERE account = ?");
  s.bind(1, account);
  // out is filled by a second query only after the password matched, so a wrong password leaves it
  // untouched.
  return matches(s, password) && findByName(account, out);
}

// First step of a check off the loop: read the hash here, verify it elsewhere, then pass that same
// hash to upgradePasswordHash as checked. The hash is column 0 here, unlike in matches.
bool AccountStore::storedPassword(uint32_t id, StoredPassword& out) const {
  Statement s = db_.prepare("SELECT password_hash, salt FROM accounts WHERE id = ?");
  s.bind(1, static_cast<long long>(id));
  if (!s.step()) return false;
  out.hash = s.text(0);
  out.legacySalt = s.text(1);
  return true;
}

bool AccountStore::replacePasswordHash(uint32_t id, const std::string& stored) const {
  if (passwordHashSalt(stored).empty()) return false;  // only the current form is written
  Statement s = db_.prepare("UPDATE accounts SET salt = ?, password_hash = ? WHERE id = ?");
  s.bind(1, passwordHashSalt(stored)).bind(2, stored).bind(3, static_cast<long long>(id));
  return s.run() && db_.changes() == 1;
}

bool AccountStore::upgradePasswordHash(uint32_t id, const std::string& checked, const std::string& stored) const {
  if (passwordHashSalt(stored).empty()) return false;
  // The last condition protects a password changed meanwhile: if H1 was verified but the row now
  // holds H2, no row matches, H2 stays and the result is false.
  Statement s = db_.prepare("UPDATE accounts SET salt = ?, password_hash = ? WHERE id = ? AND password_hash = ?");
  s.bind(1, passwordHashSalt(stored)).bind(2, stored).bind(3, static_cast<long long>(id)).bind(4, checked);
  return s.run() && db_.changes() == 1;
}

bool AccountStore::applyProfile(uint32_t id, const ProfileChange& c) {
  // Numbered parameters let each value be bound once and used twice. Gender -1 with only a
  // nickname set changes the nickname and writes the other columns back as they were; an empty
  // text therefore cannot clear a field.
  Statement s = db_.prepare(
      "UPDATE accounts SET gender = CASE WHEN ?1 >= 0 THEN ?1 ELSE gender END,"
      " nickname = CASE WHEN ?2 <> '' THEN ?2 ELSE nickname END,"
      " position = CASE WHEN ?3 <> '' THEN ?3 ELSE position END,"
      " head_url = CASE WHEN ?4 <> '' THEN ?4 ELSE head_url END,"
      " channel = CASE WHEN ?5 <> '' THEN ?5 ELSE channel END,"
      " phone = CASE WHEN ?6 <> '' THEN ?6 ELSE phone END WHERE id = ?7");
  s.bind(1, c.gender).bind(2, c.nickname).bind(3, c.position).bind(4, c.headUrl).bind(5, c.channel).bind(6, c.phone);
  s.bind(7, static_cast<long long>(id));
  // The row counts as changed even when each column keeps its value, so an empty change to an
  // existing account returns true.
  return s.run() && db_.changes() == 1;
}

bool AccountStore::setAgentLevel(uint32_t id, int level) {
  Statement s = db_.prepare("UPDATE accounts SET agent_level = ? WHERE id = ?");
  s.bind(1, level).bind(2, static_cast<long long>(id));
  // False also for an unknown id, since no row is changed.
  return s.run() && db_.changes() == 1;
}

bool AccountStore::setIp(uint32_t id, const std::string& ip) {
  Statement s = db_.prepare("UPDATE accounts SET ip = ? WHERE id = ?");
  s.bind(1, ip).bind(2, static_cast<long long>(id));
  // Reports only that the statement ran, so an unknown id gives true as well.
  return s.run();
}

// Unlike applyProfile, this writes an empty url too, which clears the stored one. As in setIp, an
// unknown id is not reported.
bool AccountStore::setHeadUrl(uint32_t id, const std::string& url) {
  Statement s = db_.prepare("UPDATE accounts SET head_url = ? WHERE id = ?");
  s.bind(1, url).bind(2, static_cast<long long>(id));
  return s.run();
}

}  // namespace server
