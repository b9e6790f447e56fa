// The server item's life cycle, connection, room logon, configuration, system
// messages and closing. Users, seats and the game frame are in the files beside.
#include "GameLib/Kernel/kernel/server/CServerItem.h"

#include <cstring>
#include <string>
#include <vector>

#include "GameLib/GameNet/MLClientInetAddress.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFKernel/CGameListItem.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFKernel/CParameterGlobal.h"
#include "GameLib/Platform/PFKernel/DF.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "CServerItem";

// The single shared item and the number of create calls not yet matched by destory; get hands out
// the pointer without counting.
CServerItem* g_pServerItem = nullptr;
int g_iServerItemRef = 0;

// The host of a server address text: one word, or the second of two words.
bool hostOfAddress(const std::string& address, std::string& host) {
  // Splits at every single space, so "a b" gives the host "b", while "a  b" with two spaces gives
  // three words (the middle one empty) and is refused. An empty address counts as one empty word
  // and is accepted with an empty host.
  std::vector<std::string> words;
  size_t from = 0;
  for (;;) {
    size_t space = address.find(' ', from);
    words.push_back(address.substr(from, space == std::string::npos ? std::string::npos : space - from));
    if (space == std::string::npos) break;
    from = space + 1;
  }
  if (words.size() == 1) host = words[0];
  else if (words.size() == 2) host = words[1];
  else return false;
  return true;
}

}  // namespace

// Every call needs its own destory. The caller gives up the engine in both cases: a new item takes
// it over, and an existing item has it destroyed at once.
IServerItem* IServerItem::create(ISocketEngine* engine) {
  if (!g_pServerItem) g_pServerItem = new CServerItem(engine);
  else if (engine) ISocketEngine::destory(engine);  // the item keeps the engine it has
  ++g_iServerItemRef;
  engine::logDebug(kTag, "IServerItem::create ref:%d\n", g_iServerItemRef);
  return g_pServerItem;
}

void IServerItem::destory() {
  // The test keeps a surplus destory from pushing the count below zero, which would leave a later
  // create with a wrong count.
  if (g_iServerItemRef > 0) --g_iServerItemRef;
  engine::logDebug(kTag, "IServerItem::destory ref:%d\n", g_iServerItemRef);
  if (g_iServerItemRef == 0 && g_pServerItem) {
    CServerItem* item = g_pServerItem;
    // Cleared before the delete, so that get returns null to the sinks which the destructor may
    // still call through IntermitConnect.
    g_pServerItem = nullptr;
    delete item;
  }
}

IServerItem* IServerItem::get() { return g_pServerItem; }

CServerItem::CServerItem(ISocketEngine* engine)
    : m_pSocketEngine(engine ? engine : ISocketEngine::create()), m_pUserManager(new CPlazaUserManager()) {
  std::memset(&m_GameKind, 0, sizeof m_GameKind);
  std::memset(&m_GameServer, 0, sizeof m_GameServer);
  std::memset(&m_MatchFee, 0, sizeof m_MatchFee);
  m_pUserManager->SetUserManagerSink(this);
  m_pSocketEngine->setTCPValidate(false);
  m_pSocketEngine->setSocketEngineSink(this);
}

CServerItem::~CServerItem() {
  // Runs while the sinks and the engine are still in place, so on a live connection the game scene
  // still gets its CloseGameClient. It does nothing when the item is already disconnected.
  IntermitConnect(true);
  m_pIServerItemSink = nullptr;
  m_pIStringMessageSink = nullptr;
  m_pIServerMatchSink = nullptr;
  m_pIServerPrivateSink = nullptr;
  m_pIClientKernelSink = nullptr;
  // Detached before the engine is destroyed, so no event of its shutdown can reach an item that is
  // being taken apart. The user manager is treated the same way below.
  m_pSocketEngine->setSocketEngineSink(nullptr);
  ISocketEngine::destory(m_pSocketEngine);
  m_pUserManager->SetUserManagerSink(nullptr);
  delete m_pUserManager;
}

// Copies the room's records into the item, so the later logon and the getters work from these
// copies and not from the list entry. The server must not be null; ConnectServer checks that
// before calling.
void CServerItem::SetServerAttribute(CGameServerItem* server, word connectWord, dword connectDword) {
  // An entry without a kind item leaves the kind all zeros, and SendLogonPacket then sends kind 0.
  if (server->m_pGameKindItem) std::memcpy(&m_GameKind, &server->m_pGameKindItem->m_GameKind, sizeof m_GameKind);
  else std::memset(&m_GameKind, 0, sizeof m_GameKind);
  std::memcpy(&m_GameServer, &server->m_GameServer, sizeof m_GameServer);
  m_ServerAttribute.wKindID = m_GameServer.wKindID;
  m_ServerAttribute.wServerID = m_GameServer.wServerID;
  m_ServerAttribute.wServerType = m_GameServer.wServerType;
  m_ServerAttribute.wConnectValue = connectWord;
  m_ServerAttribute.dwConnectValue = connectDword;
  wire::copyTextField(m_ServerAttribute.szServerName, m_GameServer.szServerName, sizeof m_GameServer.szServerName,
                      wire::TextEncoding::Gbk);
  CParameterGlobal* parameters = CParameterGlobal::shared();
  // Both lookups go by the item's own copies, so they must come after the two records have been
  // filled above.
  m_ServerAttribute.pParameterGame = parameters->GetParameterGame(&m_GameKind);
  m_ServerAttribute.pParameterServer = parameters->GetParameterServer(&m_GameServer);
}

// True means only that the connect has begun. The outcome arrives later through
// onEventTCPSocketLink, onEventTCPSocketShut or onEventTCPSocketError. A new connect is accepted
// only from the unknown or network-down status, so a running connection has to be closed first.
bool CServerItem::ConnectServer(CGameServerItem* server, word connectWord, dword connectDword) {
  if (m_ServiceStatus != ServiceStatus_Unknow && m_ServiceStatus != ServiceStatus_NetworkDown) {
    engine::logDebug(kTag, "CServerItem::System_Tips_1");
    return false;
  }
  if (!KIV_CHECK(server != nullptr, "CServerItem::ConnectServer server")) return false;
  SetServerAttribute(server, connectWord, connectDword);
  // A server ID of 0 stands for no room. The status goes back to unknown, from which another
  // connect is allowed.
  if (m_ServerAttribute.wServerID == 0) {
    m_ServiceStatus = ServiceStatus_Unknow;
    if (m_pIStringMessageSink) m_pIStringMessageSink->InsertPromptString("System_Tips_2", 1);
    return false;
  }
  const std::string address = wire::fieldText(m_GameServer.szServerAddr);
  engine::logDebug(kTag, "Connect %s", address.c_str());
  std::string host;
  // This and the two failures below tell no sink; the caller learns of them only from the return
  // value.
  if (!hostOfAddress(address, host)) return false;
  // The name lookup runs on the calling thread and blocks it until the system answers.
  const std::string ip = MLClientInetAddress::resolveIPv4(host);
  if (!m_pSocketEngine->connect(ip.c_str(), m_GameServer.wServerPort)) return false;
  // Set only after the engine has taken the connect, so the failed attempts above leave a status
  // from which ConnectServer can be called again. The deadline starts here and therefore covers
  // the connect as well as the logon.
  m_ServiceStatus = ServiceStatus_Entering;
  m_kLogonDeadline.arm();
  return true;
}

// The argument is ignored, so true and false act alike. The result is false when there was no
// connection to end.
bool CServerItem::IntermitConnect(bool) {
  engine::logDebug(kTag, "CServerItem::IntermitConnect1");
  if (m_ServiceStatus == ServiceStatus_Unknow || m_ServiceStatus == ServiceStatus_NetworkDown) return false;
  engine::logDebug(kTag, "CServerItem::IntermitConnect2");
  // Set before the calls below, so that an IntermitConnect made from inside CloseGameClient
  // returns at once instead of starting a second close.
  m_ServiceStatus = ServiceStatus_NetworkDown;
  OnGFGameClose(0);
  restSeverState();
  return true;
}

// Puts the item back to where ConnectServer accepts a new attempt: deadline off, connection
// closed, users and seats forgotten, status network-down. The sinks stay registered, and the
// method itself leaves the server attributes and the game status at their last values.
void CServerItem::restSeverState() {
  if (m_bResetting) return;  // the engine's shut event of our own disconnect
  // Has to be set before disconnect, whose shut event leads back into this method, and is released
  // only after the last field is reset.
  m_bResetting = true;
  m_kLogonDeadline.clear();
  m_pSocketEngine->disconnect();
  m_pUserManager->ResetUserItem();
  m_wReqTableID = INVALID_TABLE;
  m_wReqChairID = INVALID_CHAIR;
  m_wFindTableID = INVALID_TABLE;
  m_bGameOptionSent = false;
  m_pMeUserItem = nullptr;
  m_UserAttribute.wTableID = INVALID_TABLE;
  m_UserAttribute.wChairID = INVALID_CHAIR;
  m_ServiceStatus = ServiceStatus_NetworkDown;
  m_TableFrame.SetTableStatus(false);
  m_bResetting = false;
}

// Resets the connection first and tells the game scene afterwards, so the scene finds the item
// already disconnected.
void CServerItem::OnGFGameClose(int exitCode) {
  engine::logDebug(kTag, "flow->OnGFGameClose %d\n", exitCode);
  restSeverState();
  IClientKernelSink* kernel = m_pIClientKernelSink;
  // Cleared before the call, so the scene is told once even if CloseGameClient leads back here or
  // the close is asked for again.
  m_pIClientKernelSink = nullptr;
  if (kernel) kernel->CloseGameClient();
}

// The scene being replaced is told to clear its information first. Null detaches the current
// scene; setting the same sink again also makes it clear itself.
void CServerItem::SetClientKernelSink(IClientKernelSink* sink) {
  engine::logDebug(kTag, "CServerItem::SetClientKernelSink");
  if (m_pIClientKernelSink) m_pIClientKernelSink->clearInfo();
  m_pIClientKernelSink = sink;
}

bool CServerItem::IsInGame() { return m_pIClientKernelSink ? m_pIClientKernelSink->IsInGame() : false; }

bool CServerItem::BackKey() { return m_pIClientKernelSink ? m_pIClientKernelSink->BackKey() : false; }

// False as well while the player's own user item is not known, which is the case after every
// reset.
bool CServerItem::IsPlayingMySelf() const {
  return m_pMeUserItem && m_pMeUserItem->GetUserStatus() == US_PLAYING;
}

word CServerItem::GetMeChairID() { return m_pMeUserItem ? m_pMeUserItem->GetChairID() : INVALID_CHAIR; }

// Sends the command alone, with no payload.
bool CServerItem::SendSocketData(word main, word sub) { return m_pSocketEngine->send(main, sub, nullptr, 0); }

bool CServerItem::SendSocketData(word main, word sub, void* data, word size) {
  return m_pSocketEngine->send(main, sub, data, size);
}

bool CServerItem::GFSendData(int main, int sub, void* data, int size) {
  return m_pSocketEngine->send(main, sub, data, size);
}

bool CServerItem::SendLogonPacket() {
  CMD_GR_LogonUserID logon;
  // The record goes out as raw bytes, so zeroing it first makes the padding and any field not
  // filled below go out as zeros.
  std::memset(&logon, 0, sizeof logon);
  CGlobalUserInfo* user = CGlobalUserInfo::GetInstance();
  logon.dwPlazaVersion = DF::shared()->GetPlazaVersion();
  logon.dwGameVersion = DF::shared()->GetGameVersion();
  // The player is identified by user ID and password, so CGlobalUserInfo must hold both before the
  // connection comes up.
  logon.dwUserID = user->getUserID();
  wire::copyTextField(logon.szPassword, user->getPassword(), std::strlen(user->getPassword()),
                      wire::TextEncoding::Utf8);
  logon.wKindID = m_GameKind.wKindID;
  return SendSocketData(MDM_GR_LOGON, SUB_GR_LOGON_USERID, &logon, sizeof logon);
}

// ---- socket engine events ----

void CServerItem::onEventTCPSocketLink() {
  engine::logDebug(kTag, "CServerItem::onEventTCPSocketLink\n");
  m_cbGameStatus = 4;
  // The logon goes out as soon as the link is up. The answers come in through OnSocketMainLogon,
  // and until the success message the status stays at entering.
  SendLogonPacket();
}

void CServerItem::onEventTCPSocketShut() {
  engine::logDebug(kTag, "CServerItem::onEventTCPSocketShut\n");
  // The sink is told before the reset, so it can still read the users and the seat. The notice
  // does not depend on m_bResetting, which stops only the nested reset.
  if (m_pIServerItemSink) m_pIServerItemSink->OnGFServerClose("CServerItem::onEventTCPSocketShut()");
  restSeverState();
}

// Reached from the engine and also from the logon deadline, which passes kSocketErrorNoReply. For
// a silent server it is the reset at the end that closes the connection.
void CServerItem::onEventTCPSocketError(int code) {
  engine::logDebug(kTag, "CServerItem::onEventTCPSocketError err:%d\n", code);
  if (code == kSocketErrorNoReply) engine::logError(kTag, "the game server did not finish the logon in time");
  if (m_pIServerItemSink) m_pIServerItemSink->onEventTCPSocketError(code);
  restSeverState();
}

bool CServerItem::onEventTCPHeartTick() {
  if (m_pIServerItemSink) m_pIServerItemSink->HeartTick();
  return true;
}

bool CServerItem::onEventTCPSocketRead(int main, int sub, void* data, int size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  // From here on null data has size 0, so the handlers' size checks also keep them from reading
  // through a null pointer.
  if (!bytes || size < 0) size = 0;
  // Only a running deadline is renewed. Without the test, the first message after the logon finish
  // would start it again, and a quiet room would then be cut off.
  if (m_kLogonDeadline.armed()) m_kLogonDeadline.arm();  // the logon moves on
  switch (main) {
    case MDM_GR_LOGON:
      return OnSocketMainLogon(sub, bytes, size);
    case MDM_GR_CONFIG:
      return OnSocketMainConfig(sub, bytes, size);
    case MDM_GR_USER:
      return OnSocketMainUser(sub, bytes, size);
    case MDM_GR_STATUS:
      return OnSocketMainStatus(sub, bytes, size);
    case MDM_GR_MATCH:
      return OnSocketMainMatch(sub, bytes, size);
    case MDM_GR_PRIVATE:
      return OnSocketMainPrivate(sub, bytes, size);
    case MDM_GF_FRAME:
    case MDM_GF_GAME:
      // The game frame gets the bytes as writable data, and null when there is no payload.
      return OnSocketMainGameFrame(main, sub, size > 0 ? data : nullptr, size);
    case MDM_CM_SYSTEM:
      return OnSocketMainSystem(sub, bytes, size);
    default:
      // An unknown main command is asserted but answered with true, so it does not cost the
      // connection.
      KIV_ASSERT_FAIL("CServerItem::onEventTCPSocketRead main");
      return true;
  }
}

// ---- logon ----

bool CServerItem::OnSocketMainLogon(int sub, const uint8_t* data, int size) {
  switch (sub) {
    case SUB_GR_LOGON_SUCCESS:
      engine::logDebug(kTag, "CServerItem::OnSocketSubLogonSuccess\n");
      // Accepted but not yet in service: IsService stays false and the deadline keeps running
      // until the logon finish.
      m_ServiceStatus = ServiceStatus_Validate;
      // The payload is passed on as it came, so the sink has to go by the size, and data may be
      // null when that is 0.
      if (m_pIServerItemSink) m_pIServerItemSink->OnGRLogonSuccess(const_cast<uint8_t*>(data), size);
      return true;
    case SUB_GR_LOGON_FAILURE:
      return OnSocketSubLogonFailure(data, size);
    case SUB_GR_LOGON_FINISH:
      return OnSocketSubLogonFinish();
    case SUB_GR_UPDATE_NOTIFY:
      return OnSocketSubUpdateNotify(data, size);
    default:
      return true;
  }
}

bool CServerItem::OnSocketSubLogonFailure(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CServerItem::OnSocketSubLogonFailure\n");
  const size_t textAt = offsetof(CMD_GR_LogonFailure, szDescribeString);
  // The text is read from textAt on, so a message of exactly textAt bytes is accepted and simply
  // has no text.
  if (size < static_cast<int>(textAt)) return false;
  const std::string text = wire::textFrom(data, size, textAt);
  if (m_pIStringMessageSink) m_pIStringMessageSink->InsertSystemString(text.c_str());
  // The refusal is shown first and the connection closed afterwards. True is returned because the
  // message itself was well formed.
  IntermitConnect(true);
  return true;
}

bool CServerItem::OnSocketSubLogonFinish() {
  engine::logDebug(kTag, "CServerItem::OnSocketSubLogonFinish\n");
  // The logon is complete, so silence from the server is no longer timed by this deadline.
  m_kLogonDeadline.clear();
  m_ServiceStatus = ServiceStatus_ServiceIng;
  // If the player's own user item has not arrived yet, the user ID keeps its earlier value.
  if (m_pMeUserItem) m_UserAttribute.dwUserID = m_pMeUserItem->GetUserID();
  m_UserAttribute.wTableID = INVALID_TABLE;
  m_UserAttribute.wChairID = INVALID_CHAIR;
  if (m_pIServerItemSink) m_pIServerItemSink->OnGRLogonFinish();
  return true;
}

bool CServerItem::OnSocketSubUpdateNotify(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CServerItem::OnSocketSubUpdateNotify\n");
  const size_t urlAt = offsetof(CMD_GR_UpdateNotify, szDownLoadHttp);
  if (size < static_cast<int>(urlAt)) return false;
  // A copy of its own, so the URL stays good for the sink after the disconnect below, whatever the
  // engine does with its receive buffer.
  const std::string url = wire::textFrom(data, size, urlAt);
  // Disconnects before the sink is told, so the sink finds the item down and can start its update
  // without a room connection.
  IntermitConnect(true);
  if (m_pIServerItemSink) m_pIServerItemSink->OnGRUpdateNotify(0, url);
  return true;
}

// ---- configuration and table status ----

bool CServerItem::OnSocketMainConfig(int sub, const uint8_t* data, int size) {
  switch (sub) {
    // For the column, property, user right and finish messages the payload is not read; the sink
    // learns only that they came.
    case SUB_GR_CONFIG_COLUMN:
      engine::logDebug(kTag, "CServerItem::OnSocketSubConfigColumn\n");
      if (m_pIServerItemSink) m_pIServerItemSink->OnGRConfigColumn();
      return true;
    case SUB_GR_CONFIG_SERVER:
      return OnSocketSubConfigServer(data, size);
    case SUB_GR_CONFIG_PROPERTY:
      engine::logDebug(kTag, "CServerItem::OnSocketSubConfigOrder\n");
      if (m_pIServerItemSink) m_pIServerItemSink->OnGRConfigProperty();
      return true;
    case SUB_GR_CONFIG_USER_RIGHT:
      engine::logDebug(kTag, "CServerItem::OnSocketSubConfigMmber\n");
      if (m_pIServerItemSink) m_pIServerItemSink->OnGRConfigUserRight();
      return true;
    case SUB_GR_CONFIG_FINISH:
      engine::logDebug(kTag, "CServerItem::OnSocketSubConfigFinish\n");
      if (m_pIServerItemSink) m_pIServerItemSink->OnGRConfigFinish();
      return true;
    default:
      return true;
  }
}

bool CServerItem::OnSocketSubConfigServer(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CServerItem::OnSocketSubConfigServer\n");
  CMD_GR_ConfigServer config;
  // The size must match the record exactly; a shorter or a longer message is refused.
  if (!wire::readRecord(data, size, config, wire::RecordSize::Exact)) return false;
  m_ServerAttribute.wTableCount = config.wTableCount;
  m_ServerAttribute.wChairCount = config.wChairCount;
  // Sizes the seat map for the room. A refusal ends the connection here, since the seats could not
  // be tracked without the map.
  if (!m_TableFrame.ConfigTableFrame(config.wTableCount, config.wChairCount, m_ServerAttribute.wServerID)) {
    engine::logError(kTag, "room configuration of %u chairs per table refused", unsigned(config.wChairCount));
    IntermitConnect(false);
    return false;
  }
  if (m_pIServerItemSink) m_pIServerItemSink->OnGRConfigServer();
  return true;
}

// The table information is only logged; no seat or table state is taken from this message.
bool CServerItem::OnSocketMainStatus(int sub, const uint8_t*, int) {
  if (sub == SUB_GR_TABLE_INFO)
    engine::logDebug(kTag, "CServerItem::OnSocketSubStatusTableInfo(void* data, int dataSize)\n");
  return true;
}

// ---- system messages and request failures ----

bool CServerItem::OnSocketMainSystem(int sub, const uint8_t* data, int size) {
  if (sub != SUB_CM_SYSTEM_MESSAGE) return true;
  return OnSocketSubSystemMessage(data, size);
}

bool CServerItem::OnSocketSubSystemMessage(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CGPLoginMission::OnSocketSubSystemMessage\n");
  const size_t textAt = offsetof(CMD_CM_SystemMessage, szString);
  word type = 0;
  word length = 0;
  // wLength counts the bytes of the text and must account for the whole rest of the message: with
  // textAt at 4 and a length of 10, only a size of 14 passes. The first test also refuses a
  // message without text.
  if (size <= static_cast<int>(textAt) || !wire::readAt(data, size, offsetof(CMD_CM_SystemMessage, wType), type) ||
      !wire::readAt(data, size, offsetof(CMD_CM_SystemMessage, wLength), length) ||
      size != static_cast<int>(textAt + length))
    return false;
  // Copied out of the message because the close calls below disconnect the engine while the text
  // is still in use.
  const std::string text = wire::textFrom(data, size, textAt);
  const char* message = text.c_str();
  IStringMessageSink* strings = m_pIStringMessageSink;
  // The type is a set of bits and each test stands alone, so one message can act in several
  // branches: SMT_CHAT together with SMT_EJECT gives both a system string and a prompt.
  if (type & (SMT_CLOSE_ROOM | SMT_CLOSE_LINK)) {
    if (strings) strings->InsertSystemString(message);
    OnGFGameClose(0);
  }
  if (type & SMT_CHAT) {
    if (strings) strings->InsertSystemString(message);
  }
  if (type & SMT_CLOSE_GAME) {
    if (strings) strings->InsertSystemString(message);
    OnGFGameClose(0);
  }
  // Shows the prompt only; this bit alone does not close the connection.
  if (type & SMT_EJECT) {
    if (strings) strings->InsertPromptString(message, 0);
  }
  if (type & SMT_CLOSE_ROOM) {
    if (strings) strings->InsertSystemString(message);
    OnGFGameClose(0);
  }
  return true;
}

bool CServerItem::OnSocketSubRequestFailure(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CServerItem::OnSocketSubRequestFailure\n");
  const size_t textAt = offsetof(CMD_GR_RequestFailure, szDescribeString);
  // Stricter than the logon failure: a message of exactly textAt bytes, with no text to show, is
  // refused.
  if (size <= static_cast<int>(textAt)) return false;
  const std::string text = wire::textFrom(data, size, textAt);
  // Only the text is passed on; the connection and the requested seat stay as they are.
  if (m_pIStringMessageSink) m_pIStringMessageSink->InsertSystemString(text.c_str());
  return true;
}
