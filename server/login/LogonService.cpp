/*
 * Handles logon and registration on the login server, from the fixed-size request to the success
 * record and the lists of kinds, servers and matches. Both run in two halves: checks that can be
 * answered at once, then password work whose callback may come after the request has returned.
 * Such callbacks carry the packet server and session id and build a new connection object from
 * them. A logon and a registration that succeed both end in sendLogonSuccess, so the client sees
 * the same packets after either.
 */
#include "server/login/LogonService.h"

#include <algorithm>
#include <chrono>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"
#include "GameLib/Platform/PFDefine/msg/CMD_ServerList.h"
#include "engine/core/log.h"
#include "server/core/GbkText.h"
#include "server/login/Replies.h"

namespace server {
namespace {

// Some fields carry values that their names do not suggest: the agent level goes in dwSpreaderID
// and the room cards in lUserInsure.
CMD_GP_LogonSuccess successRecord(const Account& a) {
  CMD_GP_LogonSuccess s;
  // Clears padding and unset fields too, since the record is sent as raw bytes.
  std::memset(&s, 0, sizeof(s));
  s.dwUserID = a.id;
  s.dwLogonValue1 = a.id;
  s.dwSpreaderID = static_cast<dword>(a.agentLevel);
  s.lUserScore = a.score;
  s.lUserInsure = a.roomCards;
  s.cbGender = static_cast<BYTE>(a.gender);
  wire::copyTextField(s.szAccounts, a.account, wire::TextEncoding::Utf8);
  // The nickname is converted to GBK for the wire, while the account name above stays UTF-8.
  wire::copyTextField(s.szNickName, utf8ToGbk(a.nickname), wire::TextEncoding::Gbk);
  return s;
}

// Splits the records over as many packets as needed, without cutting one in two: with room for 10
// per packet, 25 records go out as 10, 10 and 5. A record type must fit in kClientSafePayload;
// otherwise perPacket is 0 and the loop does not advance.
template <class T>
void sendRecords(LoginConnection& connection, uint16_t subCmd, const std::vector<T>& records) {
  const size_t perPacket = kClientSafePayload / sizeof(T);
  // An empty list is still sent, as one packet without data.
  if (records.empty()) connection.send(MDM_GP_SERVER_LIST, subCmd, nullptr, 0);
  for (size_t at = 0; at < records.size(); at += perPacket) {
    size_t n = std::min(perPacket, records.size() - at);
    connection.send(MDM_GP_SERVER_LIST, subCmd, &records[at], n * sizeof(T));
  }
}

void sendServerList(LoginConnection& connection, const ServerConfig& config) {
  sendRecords(connection, SUB_GP_LIST_KIND, listedKinds(config));
  sendRecords(connection, SUB_GP_LIST_SERVER, listedServers(config));
  std::vector<tagGameMatch> matches;
  for (const MatchSetting& m : config.matches) {
    tagGameMatch record;
    std::memset(&record, 0, sizeof(record));
    record.wServerID = static_cast<word>(m.server);
    record.dwMatchID = m.id;
    matches.push_back(record);
  }
  sendRecords(connection, SUB_GP_LIST_MATCH, matches);
  // Ends the lists, so it has to come after all three of them.
  connection.send(MDM_GP_SERVER_LIST, SUB_GP_LIST_FINISH, nullptr, 0);
}

// Takes the account by value because the head image address may be filled in here; the stored
// account is updated alongside.
void sendLogonSuccess(LoginConnection& connection, ServerContext& context, Account account) {
  const std::string ip = connection.peerIp();
  if (ip != account.ip) context.accounts.setIp(account.id, ip);  // a write only when it moved
  if (account.headUrl.empty() && !context.headBaseUrl.empty()) {  // every player gets a head image
    // For user 7 this is the base followed by "7/0", where size 0 selects the default image size.
    account.headUrl = context.headBaseUrl + std::to_string(account.id) + "/0";
    context.accounts.setHeadUrl(account.id, account.headUrl);
  }
  connection.markLoggedOn();
  CMD_GP_LogonSuccess success = successRecord(account);
  connection.send(MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS, &success, sizeof(success));
  sendServerList(connection, context.config);
  // Sent last, once the success record and the lists have been queued.
  connection.send(MDM_GP_LOGON, SUB_GP_LOGON_FINISH, nullptr, 0);
  engine::logDebug("login", "user %u logged on", account.id);
}

void sendLogonFailure(LoginConnection& connection, uint32_t code, const char* text) {
  sendOperateResult(connection, MDM_GP_LOGON, SUB_GP_LOGON_FAILURE, code, text);
}

// A wrong password is answered after the throttle's delay (the session may be gone).
void answerWrongPassword(LoginConnection& connection, ServerContext& context, const std::string& name,
                         const std::string& address) {
  // The failure is counted before anything is sent, so it stands even if the client leaves during
  // the delay.
  int delayMs = context.throttle.failed(name, address, context.now());
  engine::logDebug("login", "wrong password from %s", address.c_str());
  if (delayMs <= 0) {
    sendLogonFailure(connection, LOGON_RESULT_WRONG_PASSWORD, texts::kWrongPassword);
    return;
  }
  PacketServer& server = connection.server();
  SessionId session = connection.session();
  // Captures the session id, not the connection: that object belongs to the caller and is gone
  // when the timer fires.
  server.loop().after(std::chrono::milliseconds(delayMs), [&server, session] {
    LoginConnection later(server, session);
    sendLogonFailure(later, LOGON_RESULT_WRONG_PASSWORD, texts::kWrongPassword);
  });
}

// Reports the outcome to the throttle under the same name and address that the lock check in
// onLogon uses.
void answerPasswordCheck(LoginConnection& connection, ServerContext& context, const Account& account,
                         const std::string& name, const std::string& address, bool ok) {
  if (!ok) {
    answerWrongPassword(connection, context, name, address);
    return;
  }
  context.throttle.succeeded(name, address);
  sendLogonSuccess(connection, context, account);
}

// The check may finish later, from the loop's queue: the logon is answered if the
// session is still there; a wrong password counts in the throttle even if it is not.
void checkPassword(LoginConnection& connection, ServerContext& context, const Account& account,
                   const std::string& name, const std::string& password) {
  PacketServer& server = connection.server();
  const SessionId session = connection.session();
  // Read now, because the session may be closed when the result arrives and the throttle still
  // needs the address.
  const std::string address = connection.peerIp();
  // Account, name and address are captured by copy since the caller's objects may be gone by then.
  // The server and context are captured by reference and have to outlive the check.
  context.passwordChecks.check(account.id, password, [&server, &context, session, account, name, address](bool ok) {
    LoginConnection later(server, session);
    // With the session gone, a right password does nothing, while a wrong one still goes through
    // to be counted.
    if (server.isOpen(session) || !ok) answerPasswordCheck(later, context, account, name, address, ok);
  });
}

bool onLogon(LoginConnection& connection, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_LogonAccounts request;
  // Only a payload that does not fit the record returns false, which closes the connection.
  // Refused logons are answered and return true, so the client can try again.
  if (!readFixed(payload, request)) return false;
  std::string name = wire::fieldText(request.szAccounts, sizeof(request.szAccounts));
  std::string password = wire::fieldText(request.szPassword, sizeof(request.szPassword));
  Account account;
  // The lock is tested before the account is looked up, so a locked name gets the same answer
  // whether or not it exists, and no password check is started.
  if (context.throttle.locked(name, connection.peerIp(), context.now())) {
    sendLogonFailure(connection, LOGON_RESULT_REFUSED, texts::kTooManyFailures);
  } else if (!context.accounts.findByName(name, account)) {
    sendLogonFailure(connection, LOGON_RESULT_UNKNOWN_ACCOUNT, texts::kUnknownAccount);
  } else {
    checkPassword(connection, context, account, name, password);
  }
  return true;
}

// The new account's hash is made off the loop; the account is created when it is back
// (a name taken meanwhile is answered as taken) and the session, if still there, is
// logged on. The password just stored passes the next checks without a derivation.
void registerAccount(LoginConnection& connection, ServerContext& context, const std::string& name,
                     const std::string& password, const std::string& nickname) {
  PacketServer& server = connection.server();
  const SessionId session = connection.session();
  context.passwordChecks.hashNew(password, [&server, &context, session, name, password, nickname](std::string stored) {
    LoginConnection later(server, session);
    Account account;
    const uint32_t id = context.accounts.createHashed(name, stored, nickname, 1, context.config.newAccountCards);
    // An id of 0 means no account was created. Otherwise it is read back, so the logon works with
    // the account as stored.
    if (id == 0 || !context.accounts.findById(id, account)) {
      // Looking the name up again separates one taken while the hash was being made from any other
      // failure.
      const bool taken = context.accounts.findByName(name, account);
      sendLogonFailure(later, taken ? LOGON_RESULT_ACCOUNT_EXISTS : LOGON_RESULT_REFUSED,
                       taken ? texts::kAccountExists : texts::kRegisterFailed);
      return;
    }
    context.passwordChecks.rememberStored(id, stored, password);
    // The account stays even if the client has left; only the logon is skipped, and the player can
    // log on later.
    if (server.isOpen(session)) sendLogonSuccess(later, context, account);
  });
}

bool onRegister(LoginConnection& connection, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_RegisterAccounts request;
  if (!readFixed(payload, request)) return false;
  std::string name = wire::fieldText(request.szAccounts, sizeof(request.szAccounts));
  std::string password = wire::fieldText(request.szPassword, sizeof(request.szPassword));
  std::string nickname = wire::fieldText(request.szNickName, sizeof(request.szNickName));
  Account account;
  if (name.empty() || password.empty()) {
    sendLogonFailure(connection, LOGON_RESULT_REFUSED, texts::kBadAccount);
  } else if (context.accounts.findByName(name, account)) {
    // An early answer that saves making a hash. It does not reserve the name, so createHashed has
    // the final say.
    sendLogonFailure(connection, LOGON_RESULT_ACCOUNT_EXISTS, texts::kAccountExists);
  } else if (!context.throttle.allowRegistration(connection.peerIp(), context.now())) {
    sendLogonFailure(connection, LOGON_RESULT_REFUSED, texts::kTooManyRegistrations);
  } else {
    registerAccount(connection, context, name, password, nickname);
  }
  return true;
}

}  // namespace

// Builds the wire records in the order of the settings. The kind id also serves as the game id.
std::vector<tagGameKind> listedKinds(const ServerConfig& config) {
  std::vector<tagGameKind> out;
  for (const GameKindSetting& k : config.kinds) {
    tagGameKind record;
    std::memset(&record, 0, sizeof(record));
    record.wKindID = static_cast<word>(k.id);
    record.wGameID = static_cast<word>(k.id);
    record.wSortID = static_cast<word>(k.sort);
    wire::copyTextField(record.szKindName, utf8ToGbk(k.name), wire::TextEncoding::Gbk);
    out.push_back(record);
  }
  return out;
}

// Server names are converted to GBK like kind names; addresses are copied as they are.
std::vector<tagGameServer> listedServers(const ServerConfig& config) {
  std::vector<tagGameServer> out;
  for (const GameServerSetting& s : config.gameServers) {
    tagGameServer record;
    std::memset(&record, 0, sizeof(record));
    record.wKindID = static_cast<word>(s.kind);
    record.wSortID = static_cast<word>(s.sort);
    record.wServerID = static_cast<word>(s.id);
    record.wServerType = static_cast<word>(s.type);
    record.wServerPort = static_cast<word>(s.port);
    record.lCellScore = s.cellScore;
    wire::copyTextField(record.szServerAddr, s.address, wire::TextEncoding::Utf8);
    wire::copyTextField(record.szServerName, utf8ToGbk(s.name), wire::TextEncoding::Gbk);
    out.push_back(record);
  }
  return out;
}

// Both handlers keep a reference to context, which has to live as long as the server can deliver
// requests.
void registerLogonService(LoginServer& server, ServerContext& context) {
  server.route(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS,
               [&context](LoginConnection& c, const std::vector<uint8_t>& p) { return onLogon(c, context, p); });
  server.route(MDM_GP_LOGON, SUB_GP_REGISTER_ACCOUNTS,
               [&context](LoginConnection& c, const std::vector<uint8_t>& p) { return onRegister(c, context, p); });
}

}  // namespace server
