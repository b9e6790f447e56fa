/*
 * Serves profile and account queries, profile and agent level changes, and the lookup of a
 * player's unfinished game. The queries read the account store and answer at once. The two changes
 * pass through afterPasswordCheck, and their callbacks validate the input before they write to the
 * store, so a refused request changes nothing. Across the handlers the failure codes run in the
 * order of the tests: 1 for an unknown user, 2 for a wrong password, 3 for unusable input and 4
 * when the store does not take the change.
 */
#include "server/login/UserService.h"

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/PacketHelper.h"
#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFDefine/msg/CMD_NoticeShop.h"
#include "server/core/GbkText.h"
#include "server/login/PasswordRequest.h"
#include "server/login/Replies.h"

namespace server {
namespace {

bool fail(LoginConnection& c, uint32_t code, const char* text) {
  return sendOperateResult(c, MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE, code, text);
}

bool onQueryIndividual(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_QueryIndividual request;
  if (!readFixed(payload, request)) return false;
  Account a;
  if (!context.accounts.findById(request.dwUserID, a)) return fail(c, 1, texts::kUnknownUser);
  // Sized for the fixed record, 4 bytes of description for each of the four items, and the four
  // text limits. A further item added below needs its share here too.
  std::vector<uint8_t> buffer(sizeof(CMD_GP_UserIndividual) + 4 * 4 + LEN_USER_GPS + LEN_HEAD_HTTP + LEN_USER_IP + LEN_USER_CHANNEL);
  CMD_GP_UserIndividual fixed{a.id, 0, 0};
  wire::writeRecord(fixed, buffer.data(), buffer.size());
  // The helper writes straight into the buffer behind the fixed record, so the reply is already in
  // one piece when it is sent.
  CSendPacketHelper items(buffer.data() + sizeof(fixed), word(buffer.size() - sizeof(fixed)));
  auto add = [&items](const std::string& text, size_t limit, word type) {
    items.AddPacket(text.substr(0, limit).c_str(), type);
  };
  add(a.ip, LEN_USER_IP, DTP_GP_UI_IP);
  add(a.headUrl, LEN_HEAD_HTTP, DTP_GP_UI_HEAD_HTTP);
  add(a.channel, LEN_USER_CHANNEL, DTP_GP_UI_CHANNEL);
  add(a.position, LEN_USER_GPS, DTP_GP_UI_USER_GPS);
  // Only the used part goes out, not the whole buffer.
  return c.send(MDM_GP_USER_SERVICE, SUB_GP_USER_INDIVIDUAL, buffer.data(), sizeof(fixed) + items.GetDataSize());
}

bool onQueryAccount(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_QueryIndividual request;
  if (!readFixed(payload, request)) return false;
  Account a;
  if (!context.accounts.findById(request.dwUserID, a)) return fail(c, 1, texts::kUnknownUser);
  CMD_GP_UserAccountInfo info;
  // Clears padding and fields not set below, since the raw bytes of the struct are sent.
  std::memset(&info, 0, sizeof(info));
  info.dwUserID = a.id;
  info.dwLogonValue1 = a.id;
  // This field carries the account's agent level, the value that onModifySpreader changes.
  info.dwSpreaderID = static_cast<dword>(a.agentLevel);
  wire::copyTextField(info.szAccounts, a.account, wire::TextEncoding::Utf8);
  // Only the nickname is converted to GBK; the account name and the address go out as UTF-8.
  wire::copyTextField(info.szNickName, utf8ToGbk(a.nickname), wire::TextEncoding::Gbk);
  wire::copyTextField(info.szUserIP, a.ip, wire::TextEncoding::Utf8);
  info.lUserScore = a.score;
  // The room card balance travels in this field.
  info.lUserInsure = a.roomCards;
  info.cbGender = static_cast<BYTE>(a.gender);
  return c.send(MDM_GP_USER_SERVICE, SUB_GP_QUERY_ACCOUNTINFO, &info, sizeof(info));
}

// Reads the items of a profile change; false when one is longer than its field.
bool readProfileItems(const uint8_t* data, size_t size, ProfileChange& change) {
  // Walks the items until one of type 0 ends the list. Unknown types are skipped, and a type that
  // occurs twice keeps its last text. On false the change may be partly filled, so the caller has
  // to discard it.
  CRecvPacketHelper items(data, word(size));
  tagDataDescribe describe;
  for (;;) {
    const void* item = items.GetData(describe);
    if (describe.wDataType == 0) break;
    std::string text(static_cast<const char*>(item ? item : ""), describe.wDataSize);
    struct Field {
      word type;
      size_t limit;
      std::string* target;
    } fields[] = {{DTP_GP_UI_NICKNAME, LEN_NICKNAME - 1, &change.nickname},
                  {DTP_GP_UI_USER_GPS, LEN_USER_GPS - 1, &change.position},
                  {DTP_GP_UI_MOBILE_PHONE, 11, &change.phone},
                  {DTP_GP_UI_HEAD_HTTP, LEN_HEAD_HTTP - 1, &change.headUrl},
                  {DTP_GP_UI_CHANNEL, LEN_USER_CHANNEL - 1, &change.channel}};
    for (const Field& f : fields) {
      if (f.type != describe.wDataType) continue;
      // A nickname of LEN_NICKNAME - 1 bytes passes and one byte more is refused. A zero byte
      // inside a text also refuses the whole change, as it would end the text early wherever it is
      // read as a C string.
      if (text.size() > f.limit || text.find('\0') != std::string::npos) return false;
      *f.target = text;
    }
  }
  return true;
}

bool onModify(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_ModifyIndividual fixed;
  // AtLeast, because the variable items follow the fixed record in the same payload.
  if (!wire::readRecord(payload.data(), static_cast<long long>(payload.size()), fixed, wire::RecordSize::AtLeast))
    return false;
  std::string password = wire::fieldText(fixed.szPassword, sizeof(fixed.szPassword));
  // The payload is copied into the callback because the items are parsed only after the check,
  // when the caller's buffer may be gone.
  afterPasswordCheck(c, context, fixed.dwUserID, password, [&context, fixed, payload](LoginConnection& later, bool ok) {
    if (!ok) {
      fail(later, 2, texts::kWrongPassword);
      return;
    }
    ProfileChange change;
    change.gender = fixed.cbGender;
    // The AtLeast read above established that the fixed record is present, so this subtraction
    // cannot wrap.
    if (!readProfileItems(payload.data() + sizeof(fixed), payload.size() - sizeof(fixed), change)) {
      fail(later, 3, texts::kTooLong);
    } else if (!context.accounts.applyProfile(fixed.dwUserID, change)) {
      fail(later, 4, texts::kTryLater);
    } else {
      sendOperateResult(later, MDM_GP_USER_SERVICE, SUB_GP_OPERATE_SUCCESS, 0, texts::kModified);
    }
  });
  return true;
}

// The agent text is the new agent level in decimal (0 removes the binding).
bool parseAgentLevel(const std::string& text, int& level) {
  // Four digits at most keep the level at 9999 or below, so the sum cannot overflow.
  if (text.empty() || text.size() > 4) return false;
  level = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    // "12" gives 1, then 1 * 10 + 2 = 12. A text such as "12x" returns false but leaves 12 in
    // level, so the value counts only when the result is true.
    level = level * 10 + (ch - '0');
  }
  return true;
}

bool onModifySpreader(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_ModifySpreader request;
  if (!readFixed(payload, request)) return false;
  std::string password = wire::fieldText(request.szPassword, sizeof(request.szPassword));
  afterPasswordCheck(c, context, request.dwUserID, password, [&context, request](LoginConnection& later, bool ok) {
    int level = 0;
    if (!ok) {
      fail(later, 2, texts::kWrongPassword);
    } else if (!parseAgentLevel(wire::fieldText(request.szSpreader, sizeof(request.szSpreader)), level)) {
      fail(later, 3, texts::kBadAgent);
    } else if (!context.accounts.setAgentLevel(request.dwUserID, level)) {
      fail(later, 4, texts::kTryLater);
    } else {
      CMD_GP_SpreaderResoult result{0, request.dwUserID, static_cast<dword>(level), {}};
      // Only the first 12 bytes, the three 4-byte values, are sent as the fixed part; sendWithText
      // adds the text itself in place of the struct's text field.
      sendWithText(later, MDM_GP_USER_SERVICE, SUB_GP_SPREADER_RESOULT, &result, 12, texts::kAgentSet);
    }
  });
  return true;
}

bool onInGameServer(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_UserInGameServer request;
  if (!readFixed(payload, request)) return false;
  uint32_t userId = static_cast<uint32_t>(request.iUserID);
  // Calling an empty std::function would throw, so the reply is 0 for everyone until the game
  // servers have set the lookup.
  CMD_GP_InGameSeverID reply{0, context.inGameServer ? context.inGameServer(userId) : 0u};
  return c.send(MDM_GP_USER_SERVICE, SUB_GP_USER_INGAME_SERVERID, &reply, sizeof(reply));
}

}  // namespace

void registerUserService(LoginServer& server, ServerContext& context) {
  using Fn = bool (*)(LoginConnection&, ServerContext&, const std::vector<uint8_t>&);
  const std::pair<uint16_t, Fn> routes[] = {{SUB_GP_QUERY_INDIVIDUAL, onQueryIndividual},
                                            {SUB_GP_QUERY_ACCOUNTINFO, onQueryAccount},
                                            {SUB_GP_MODIFY_INDIVIDUAL, onModify},
                                            {SUB_GP_MODIFY_SPREADER, onModifySpreader},
                                            {SUB_GP_USER_INGAME_SERVERID, onInGameServer}};
  for (const auto& [sub, fn] : routes) {
    // The handler keeps a reference to context, which must therefore live as long as the server
    // can still dispatch requests.
    server.route(MDM_GP_USER_SERVICE, sub,
                 [&context, fn = fn](LoginConnection& c, const std::vector<uint8_t>& p) { return fn(c, context, p); });
  }
}

}  // namespace server
