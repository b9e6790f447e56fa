/*
 * Carries one logon or registration from the stored request to the finished server list. A public
 * call copies the request, notes its kind and starts the connection; the link event then sends
 * whichever request is pending. Replies are routed by main and then sub command to handlers that
 * check the length before they read. Results go into the shared player record and server list, and
 * the sink is told of them. Server records have to arrive before match details, and match details
 * before sign-up records, because each step looks up what the former one stored.
 */
#include "GameLib/Platform/PFKernel/CGPLoginMission.h"

#include <cstring>
#include <string>

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "bridge/JniFun.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "CGPLoginMission";

// Offsets of the logon success reply that the client reads.
const int kSuccessFaceWord = 0;
// The fields are packed without padding: this 4-byte id starts at 2 and ends where the next value
// starts at 6. Such offsets are unaligned, hence the byte-wise readers below.
const int kSuccessUserID = 2;
const int kSuccessValue1 = 6;
const int kSuccessValue2 = 22;
const int kSuccessSpreaderID = 30;
const int kSuccessLogonByte = 34;
const int kSuccessScore = 35;
const int kSuccessInsure = 43;
const int kSuccessGender = 51;
// The account name has the 32 bytes from 53 up to the nickname at 85.
const int kSuccessAccounts = 53;
// The nickname comes last and has no fixed length, so this offset is also the size of the fixed
// part.
const int kSuccessNickName = 85;
const int kFailureText = 4;
const int kUpdateNotifyUrl = 6;
// Used for both the logon and the registration record, so both must keep the password at this
// offset.
const int kPasswordOffset = 37;
// A 2-byte server id and a 4-byte match id, followed by 4 bytes that are not read.
const int kSignupRecordSize = 10;

// Little-endian whatever the host order: the bytes 34 12 (hex) give 0x1234.
uint16_t readWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t readDword(const uint8_t* p) {
  // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or more
  // would run into the sign bit.
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
long long readScore(const uint8_t* p) {
  uint64_t v = 0;
  // Starts at the highest byte and shifts it up. The work is done unsigned and cast at the end, so
  // eight FF bytes give -1.
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<long long>(v);
}

// The NUL-terminated text at offset `from`; false when no terminator lies inside the payload.
bool readText(const uint8_t* data, int size, int from, std::string& out) {
  // Rejecting an offset at or past the end also keeps the length given to memchr from turning
  // negative and becoming a huge size_t.
  if (!data || from >= size) return false;
  const void* end = std::memchr(data + from, 0, static_cast<size_t>(size - from));
  if (!end) return false;
  out.assign(reinterpret_cast<const char*>(data + from), static_cast<const uint8_t*>(end) - (data + from));
  return true;
}

// Always returns false, so a handler can log and refuse in a single return statement.
bool refuse(const char* what, int size) {
  engine::logError(kTag, "%s: malformed payload of %d bytes refused", what, size);
  return false;
}

// Keeps the request's password (33 bytes at offset 37) in the player record.
void keepPassword(const void* request) {
  const char* password = static_cast<const char*>(request) + kPasswordOffset;
  // strnlen stops at LEN_PASSWORD, so a password that fills its field without a terminator is not
  // read past that length.
  copyTextField(CGlobalUserInfo::GetInstance()->GetGlobalUserData()->szPassword, password,
                strnlen(password, LEN_PASSWORD));
}

// Inserts each fixed record of a list payload; false when it is not a whole number of them.
template <class Record, class Insert>
bool forEachRecord(const uint8_t* data, int size, Insert insert) {
  // Checked before the first insert, so a list with a broken length adds nothing at all. An empty
  // list passes and inserts nothing.
  if (size < 0 || size % int(sizeof(Record)) != 0) return false;
  for (int at = 0; at < size; at += int(sizeof(Record))) {
    Record record;
    // Copied into a local because the payload may not be aligned for Record. The reference given
    // to `insert` is valid only during that call.
    std::memcpy(&record, data + at, sizeof record);
    insert(record);
  }
  return true;
}

}  // namespace

CGPLoginMission::CGPLoginMission(const char* address, int port) : CSocketMission(address, port) {
  std::memset(&m_kLogonAccounts, 0, sizeof m_kLogonAccounts);
  std::memset(&m_kRegisterAccounts, 0, sizeof m_kRegisterAccounts);
}

// The request is copied because it is sent later, from the link event, when the caller's record
// may be gone. The kind is set before start() so that the link event finds it.
void CGPLoginMission::loginAccount(const CMD_GP_LogonAccounts& account) {
  std::memcpy(&m_kLogonAccounts, &account, sizeof m_kLogonAccounts);
  m_cbMissionType = kLoginAccount;
  start();
}

void CGPLoginMission::registerServer(const CMD_GP_RegisterAccounts& account) {
  std::memcpy(&m_kRegisterAccounts, &account, sizeof m_kRegisterAccounts);
  m_cbMissionType = kRegister;
  start();
}

void CGPLoginMission::onEventTCPSocketLink() {
  engine::logDebug(kTag, "CGPLoginMission::onEventTCPSocketLink\n");
  // With no pending kind nothing is sent. The kind is not cleared after sending, so another link
  // sends the stored request again.
  if (m_cbMissionType == kLoginAccount) sendLoginAccount();
  else if (m_cbMissionType == kRegister) sendRegisterPacket();
}

void CGPLoginMission::sendLoginAccount() {
  engine::logDebug(kTag, "CGPLoginMission::sendLoginAccount\n");
  // Kept before sending, so the player record holds this password even if the send fails or the
  // server rejects the logon.
  keepPassword(&m_kLogonAccounts);
  if (!send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, &m_kLogonAccounts, sizeof m_kLogonAccounts))
    engine::logError(kTag, "sending the logon request failed");
}

void CGPLoginMission::sendRegisterPacket() {
  engine::logDebug(kTag, "CGPLoginMission::sendRegisterPacket\n");
  keepPassword(&m_kRegisterAccounts);
  if (!send(MDM_GP_LOGON, SUB_GP_REGISTER_ACCOUNTS, &m_kRegisterAccounts, sizeof m_kRegisterAccounts))
    engine::logError(kTag, "sending the registration failed");
}

// A plain close is only logged; the sink hears of errors through the handler below.
void CGPLoginMission::onEventTCPSocketShut() { engine::logDebug(kTag, "CGPLoginMission::onEventTCPSocketShut\n"); }

void CGPLoginMission::onEventTCPSocketError(int errorCode) {
  engine::logDebug(kTag, "CGPLoginMission::onEventTCPSocketError code[%d]\n", errorCode);
  if (m_pIGPLoginMissionSink) m_pIGPLoginMissionSink->onGPError(errorCode);
}

bool CGPLoginMission::onEventTCPSocketRead(int main, int sub, void* data, int dataSize) {
  engine::logDebug(kTag, "onEventTCPSocketRead main:%d sub:%d size:%d\n", main, sub, dataSize);
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  // With a null payload the size becomes 0, so the length checks in the handlers turn it away
  // before any read; list handlers see an empty list.
  if (!bytes) dataSize = 0;
  switch (main) {
    case MDM_GP_LOGON:
      return onSocketMainLogon(sub, bytes, dataSize);
    case MDM_GP_SERVER_LIST:
      return onSocketMainServerList(sub, bytes, dataSize);
    default:
      KIV_ASSERT_FAIL("CGPLoginMission::onEventTCPSocketRead main");
      return false;
  }
}

bool CGPLoginMission::onSocketMainLogon(int sub, const uint8_t* data, int size) {
  switch (sub) {
    case SUB_GP_LOGON_SUCCESS:
      return onSocketSubLogonSuccess(data, size);
    case SUB_GP_LOGON_FAILURE:
      return onSocketSubLogonFailure(data, size);
    case SUB_GP_LOGON_FINISH:
      return onSocketSubLogonFinish();
    // Acknowledged without reading the data: returning false would count as a refusal and close
    // the connection.
    case SUB_GP_VALIDATE_MBCARD:
      engine::logDebug(kTag, "CGPLoginMission::onSocketSubLogonValidateMBCard\n");
      return true;
    case SUB_GP_MATCH_SIGNUP_INFO:
      return onSocketSubMatchSignupInfo(data, size);
    case SUB_GP_LOGON_IGNORED:
      return true;
    case SUB_GP_UPDATE_NOTIFY:
      return onSocketSubUpdateNotify(data, size);
    default:
      KIV_ASSERT_FAIL("CGPLoginMission::onSocketMainLogon sub");
      return false;
  }
}

bool CGPLoginMission::onSocketSubLogonSuccess(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CGPLoginMission::onSocketSubLogonSuccess\n");
  std::string nickName;
  // The first test covers every fixed offset read below, the second the nickname. The shortest
  // accepted reply is 86 bytes: 85 fixed ones and an empty nickname's terminator. Both run before
  // the first write, so a refused reply leaves the player record unchanged.
  if (size < kSuccessNickName || !readText(data, size, kSuccessNickName, nickName)) return refuse("logon success", size);
  tagGlobalUserData* user = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
  user->wFaceWord = readWord(data + kSuccessFaceWord);
  user->dwUserID = readDword(data + kSuccessUserID);
  user->dwLogonValue1 = readDword(data + kSuccessValue1);
  user->dwLogonValue2 = readDword(data + kSuccessValue2);
  user->dwSpreaderID = readDword(data + kSuccessSpreaderID);
  user->cbLogonByte = data[kSuccessLogonByte];
  user->lUserScore = readScore(data + kSuccessScore);
  user->lUserInsure = readScore(data + kSuccessInsure);
  user->cbGender = data[kSuccessGender];
  const char* accounts = reinterpret_cast<const char*>(data + kSuccessAccounts);
  // The account name is stored as sent and may lack a terminator, hence the bounded length; the
  // nickname goes through a_u8 first.
  copyTextField(user->szAccounts, accounts, strnlen(accounts, LEN_ACCOUNTS));
  std::string utf8 = utility::a_u8(nickName);
  copyTextField(user->szNickName, utf8.data(), utf8.size());
  // Called once all fields are stored and before the sink, so a sink that reads the player record
  // finds the new values.
  CGlobalUserInfo::upPlayerInfo();
  // The connection stays open here, since the server list and the logon finish are still to come.
  if (m_pIGPLoginMissionSink) m_pIGPLoginMissionSink->onGPLoginSuccess();
  return true;
}

bool CGPLoginMission::onSocketSubLogonFailure(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CGPLoginMission::onSocketSubLogonFailure\n");
  std::string text;
  // At least 5 bytes are needed, the 4-byte code and a terminator; the code is read only after
  // this check.
  if (size < kFailureText || !readText(data, size, kFailureText, text)) return refuse("logon failure", size);
  unsigned int code = readDword(data);
  // The converted text is a temporary that lives until the call returns, so a sink that needs it
  // longer has to copy it.
  if (m_pIGPLoginMissionSink) m_pIGPLoginMissionSink->onGPLoginFailure(code, utility::a_u8(text).c_str());
  return true;
}

bool CGPLoginMission::onSocketSubLogonFinish() {
  engine::logDebug(kTag, "CGPLoginMission::onSocketSubLogonFinish\n");
  // Disconnects before the sink is told, so onGPLoginComplete runs after stop(); LoginSucess
  // follows last.
  stop();
  if (m_pIGPLoginMissionSink) m_pIGPLoginMissionSink->onGPLoginComplete();
  CGlobalUserInfo::LoginSucess();
  return true;
}

// Records of 10 bytes: server id, match id, 4 more bytes; whole records are read.
bool CGPLoginMission::onSocketSubMatchSignupInfo(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CGPLoginMission::onSocketSubMatchSignupInfo\n");
  if (size % 2 != 0) return refuse("match sign-up list", size);
  CServerListData* list = CServerListData::shared();
  // The condition tests the end of the record, so a partial one is never read: 24 bytes give the
  // records at 0 and 10, and the last 4 bytes are left.
  for (int at = 0; at + kSignupRecordSize <= size; at += kSignupRecordSize) {
    CGameServerItem* server = list->SearchGameServer(readWord(data + at));
    // The match id must equal the one stored with the server, so a sign-up for another match on
    // that server is ignored. The flag is only set here, never cleared.
    if (server && server->m_GameMatch.dwMatchID == readDword(data + at + 2)) server->m_bSignuped = 1;
  }
  return true;
}

bool CGPLoginMission::onSocketSubUpdateNotify(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CGPLoginMission::onSocketSubUpdateNotify\n");
  std::string url;
  // The first 6 bytes are skipped; an address needs its terminator inside the payload.
  if (size < kUpdateNotifyUrl || !readText(data, size, kUpdateNotifyUrl, url)) return refuse("update notice", size);
  bridge::JniFun::showWebView(url);
  return true;
}

bool CGPLoginMission::onSocketMainServerList(int sub, const uint8_t* data, int size) {
  switch (sub) {
    case SUB_GP_LIST_TYPE:
      engine::logDebug(kTag, "CGPLoginMission::onSocketListType\n");
      return true;
    case SUB_GP_LIST_KIND:
      return onSocketListKind(data, size);
    case SUB_GP_LIST_SERVER:
      return onSocketListServer(data, size);
    case SUB_GP_LIST_MATCH:
      return onSocketListMatch(data, size);
    case SUB_GP_LIST_FINISH:
      engine::logDebug(kTag, "CGPLoginMission::onSocketListFinish\n");
      // Ends the list only; the mission itself stops at the logon finish.
      CServerListData::shared()->OnEventListFinish();
      return true;
    // The online counts are accepted but not stored; true keeps the connection open.
    case SUB_GP_ONLINE_COUNT_1:
    case SUB_GP_ONLINE_COUNT_2:
    case SUB_GP_ONLINE_COUNT_3:
      engine::logDebug(kTag, "CGPLoginMission::onSocketListOnline sub:%d\n", sub);
      return true;
    default:
      KIV_ASSERT_FAIL("CGPLoginMission::onSocketMainServerList sub");
      return false;
  }
}

bool CGPLoginMission::onSocketListKind(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CGPLoginMission::onSocketListKind\n");
  CServerListData* list = CServerListData::shared();
  // The pointer refers to the loop's local copy of the record and is valid only during the insert.
  if (!forEachRecord<tagGameKind>(data, size, [list](tagGameKind& kind) { list->InsertGameKind(&kind); }))
    return refuse("game kinds", size);
  return true;
}

bool CGPLoginMission::onSocketListServer(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CGPLoginMission::onSocketListServer\n");
  CServerListData* list = CServerListData::shared();
  if (!forEachRecord<tagGameServer>(data, size, [list](tagGameServer& server) { list->InsertGameServer(&server); }))
    return refuse("game servers", size);
  return true;
}

bool CGPLoginMission::onSocketListMatch(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CGPLoginMission::onSocketListMatch\n");
  CServerListData* list = CServerListData::shared();
  bool whole = forEachRecord<tagGameMatch>(data, size, [list](tagGameMatch& match) {
    // Details are attached to a server that is already in the list. Those for an unknown server
    // are dropped without refusing the rest.
    CGameServerItem* server = list->SearchGameServer(match.wServerID);
    if (server) std::memcpy(&server->m_GameMatch, &match, sizeof match);
  });
  return whole ? true : refuse("match details", size);
}
