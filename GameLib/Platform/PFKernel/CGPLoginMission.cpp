/*
 * Logs a player on or registers an account in one conversation and files the replies in shared
 * data. loginAccount and registerServer store a request and its kind, then start the connection;
 * the link event sends whichever request is pending. Packets pass through onEventTCPSocketRead by
 * main and then sub command to a handler, which returns false to refuse them. Player fields go to
 * CGlobalUserInfo, the server list to CServerListData, and the sink hears of success, failure,
 * completion and errors. Match details and sign-ups attach to servers already listed, so they take
 * effect only after those servers have arrived.
 */
#include "GameLib/Platform/PFKernel/CGPLoginMission.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "bridge/JniFun.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "CGPLoginMission";

// The NUL-terminated text at offset `from`; false when no terminator lies inside the payload.
bool readText(const uint8_t* data, int size, size_t from, std::string& out) {
  // `out` is filled even when false is returned, so a caller must test the result before using the
  // text.
  bool terminated = false;
  out = wire::textFrom(data, size, from, &terminated);
  return terminated;
}

// Returns false in every case, so a handler can log the problem and refuse the packet in a single
// return statement.
bool refuse(const char* what, int size) {
  engine::logError(kTag, "%s: malformed payload of %d bytes refused", what, size);
  return false;
}

// Keeps the request's password in the player record.
void keepPassword(const char (&password)[LEN_PASSWORD]) {
  wire::copyTextField(CGlobalUserInfo::GetInstance()->GetGlobalUserData()->szPassword, password, LEN_PASSWORD,
                      wire::TextEncoding::Utf8);
}

// Inserts each fixed record of a list payload; false when it is not a whole number of them.
template <class Record, class Insert>
bool forEachRecord(const uint8_t* data, int size, Insert insert) {
  // The length is checked before the first insert, so a bad list changes nothing: with 50-byte
  // records, 100 bytes give two inserts and 120 bytes give none. An empty list is valid and
  // inserts nothing.
  if (size < 0 || size % int(sizeof(Record)) != 0) return false;
  for (int at = 0; at < size; at += int(sizeof(Record))) {
    // Each record is copied out of the byte stream into a local that dies with the loop pass, so
    // `insert` must not keep the reference it is given.
    Record record;
    wire::readRecord(data + at, size - at, record, wire::RecordSize::AtLeast);
    insert(record);
  }
  return true;
}

}  // namespace

CGPLoginMission::CGPLoginMission(const char* address, int port, ISocketEngine* engine) : CSocketMission(address, port, engine) {
  std::memset(&m_kLogonAccounts, 0, sizeof m_kLogonAccounts);
  std::memset(&m_kRegisterAccounts, 0, sizeof m_kRegisterAccounts);
}

void CGPLoginMission::loginAccount(const CMD_GP_LogonAccounts& account) {
  // The request goes out only when the link event comes, by which time the caller's record may be
  // gone, so the mission keeps its own copy.
  std::memcpy(&m_kLogonAccounts, &account, sizeof m_kLogonAccounts);
  // The kind is set before start(), because the link event uses it to choose the request to send.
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
  // With no pending kind nothing is sent. The kind is not cleared after sending, so a further link
  // event sends the same stored request again.
  if (m_cbMissionType == kLoginAccount) sendLoginAccount();
  else if (m_cbMissionType == kRegister) sendRegisterPacket();
}

void CGPLoginMission::sendLoginAccount() {
  engine::logDebug(kTag, "CGPLoginMission::sendLoginAccount\n");
  // Stored before the send and before any answer, so the player record holds this password even if
  // the logon then fails.
  keepPassword(m_kLogonAccounts.szPassword);
  if (!send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, &m_kLogonAccounts, sizeof m_kLogonAccounts))
    engine::logError(kTag, "sending the logon request failed");
}

void CGPLoginMission::sendRegisterPacket() {
  engine::logDebug(kTag, "CGPLoginMission::sendRegisterPacket\n");
  keepPassword(m_kRegisterAccounts.szPassword);
  // A failed send is only logged here; this method does not tell the sink.
  if (!send(MDM_GP_LOGON, SUB_GP_REGISTER_ACCOUNTS, &m_kRegisterAccounts, sizeof m_kRegisterAccounts))
    engine::logError(kTag, "sending the registration failed");
}

void CGPLoginMission::onEventTCPSocketShut() { engine::logDebug(kTag, "CGPLoginMission::onEventTCPSocketShut\n"); }

void CGPLoginMission::onEventTCPSocketError(int errorCode) {
  engine::logDebug(kTag, "CGPLoginMission::onEventTCPSocketError code[%d]\n", errorCode);
  if (m_pIGPLoginMissionSink) m_pIGPLoginMissionSink->onGPError(errorCode);
}

bool CGPLoginMission::onEventTCPSocketRead(int main, int sub, void* data, int dataSize) {
  engine::logDebug(kTag, "onEventTCPSocketRead main:%d sub:%d size:%d\n", main, sub, dataSize);
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  // Null data counts as an empty payload whatever size came with it, so the handlers' length
  // checks also guard against reading through a null pointer.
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
    case SUB_GP_VALIDATE_MBCARD:
      engine::logDebug(kTag, "CGPLoginMission::onSocketSubLogonValidateMBCard\n");
      return true;
    case SUB_GP_MATCH_SIGNUP_INFO:
      return onSocketSubMatchSignupInfo(data, size);
    // Returning true without acting marks the packet as handled; the default branch would refuse
    // it, which closes the connection.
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
  const size_t nickAt = offsetof(CMD_GP_LogonSuccess, szNickName);
  std::string nickName;
  CMD_GP_LogonSuccess reply;
  // The bytes before the nickname must all be present, but the name need only reach its
  // terminator, so the payload may be shorter than the struct. Both checks come before the player
  // record is touched, so a refused reply leaves it unchanged.
  if (!readText(data, size, nickAt, nickName) || !wire::readRecordPrefix(data, size, nickAt, reply))
    return refuse("logon success", size);
  tagGlobalUserData* user = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
  user->wFaceWord = reply.wFaceWord;
  user->dwUserID = reply.dwUserID;
  user->dwLogonValue1 = reply.dwLogonValue1;
  user->dwLogonValue2 = reply.dwLogonValue2;
  user->dwSpreaderID = reply.dwSpreaderID;
  user->cbLogonByte = reply.cbLogonByte;
  user->lUserScore = reply.lUserScore;
  user->lUserInsure = reply.lUserInsure;
  user->cbGender = reply.cbGender;
  wire::copyTextField(user->szAccounts, reply.szAccounts, LEN_ACCOUNTS, wire::TextEncoding::Utf8);
  wire::copyTextField(user->szNickName, utility::a_u8(nickName), wire::TextEncoding::Utf8);
  // Called once all the fields are stored and before the sink is told, so code run from either
  // call finds the new values in the player record.
  CGlobalUserInfo::upPlayerInfo();
  if (m_pIGPLoginMissionSink) m_pIGPLoginMissionSink->onGPLoginSuccess();
  return true;
}

bool CGPLoginMission::onSocketSubLogonFailure(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CGPLoginMission::onSocketSubLogonFailure\n");
  const size_t textAt = offsetof(CMD_GP_LogonFailure, szDescribeString);
  std::string text;
  dword code = 0;
  // Both the code and a terminated text are required; an empty text passes as long as its
  // terminator is there.
  if (!wire::readAt(data, size, offsetof(CMD_GP_LogonFailure, lResultCode), code) ||
      !readText(data, size, textAt, text))
    return refuse("logon failure", size);
  endReplyWait();  // the answer is final; the sink may send a registration on this link
  // The converted text is a temporary that lives until this call returns, so a sink that needs it
  // later must copy it.
  if (m_pIGPLoginMissionSink) m_pIGPLoginMissionSink->onGPLoginFailure(code, utility::a_u8(text).c_str());
  return true;
}

bool CGPLoginMission::onSocketSubLogonFinish() {
  engine::logDebug(kTag, "CGPLoginMission::onSocketSubLogonFinish\n");
  // Stopping comes before the sink call, so the stop cannot cut off a conversation the sink starts
  // from there. LoginSucess runs last, after the sink has returned.
  stop();
  if (m_pIGPLoginMissionSink) m_pIGPLoginMissionSink->onGPLoginComplete();
  CGlobalUserInfo::LoginSucess();
  return true;
}

// Whole sign-up records are read; a trailing part record is ignored.
bool CGPLoginMission::onSocketSubMatchSignupInfo(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CGPLoginMission::onSocketSubMatchSignupInfo\n");
  // Only an odd length is refused. An even length with a part record at its end passes, and the
  // loop stops when fewer bytes than one record remain.
  if (size % 2 != 0) return refuse("match sign-up list", size);
  CServerListData* list = CServerListData::shared();
  tagMatchSignup signup;
  for (int at = 0; wire::readRecord(data + at, size - at, signup, wire::RecordSize::AtLeast);
       at += int(sizeof signup)) {
    CGameServerItem* server = list->SearchGameServer(signup.wServerID);
    // The match number must agree with the details stored by onSocketListMatch. A sign-up for an
    // unlisted server or for another match is skipped without an error, and the remaining records
    // are still read.
    if (server && server->m_GameMatch.dwMatchID == signup.dwMatchID) server->m_bSignuped = 1;
  }
  return true;
}

bool CGPLoginMission::onSocketSubUpdateNotify(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CGPLoginMission::onSocketSubUpdateNotify\n");
  std::string url;
  // Only the download address is taken from the notice; the other fields are neither checked nor
  // passed on.
  if (!readText(data, size, offsetof(CMD_GP_UpdateNotify, szDownLoadHttp), url)) return refuse("update notice", size);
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
      // Ends the list but not the conversation: the link stays up until onSocketSubLogonFinish
      // stops it.
      CServerListData::shared()->OnEventListFinish();
      return true;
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
  // The lambda passes the address of forEachRecord's local copy, which is valid only during the
  // insert call.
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
    CGameServerItem* server = list->SearchGameServer(match.wServerID);
    // Details for a server not yet listed are dropped and not kept for later; details for a listed
    // one replace what it held before.
    if (server) std::memcpy(&server->m_GameMatch, &match, sizeof match);
  });
  return whole ? true : refuse("match details", size);
}
