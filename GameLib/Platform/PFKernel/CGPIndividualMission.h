// The individual conversation with the login server (main command 3): a user's
// individual record (GPS text, head image address, channel, IP text, two star values),
// a user's account record, changes to the logged-in player's profile and the agent
// binding. A queued call mission named "CGPIndividualMission": each public operation
// queues one request; each reply handler ends with stop(). Replies about the logged-in
// player also update the global user data (CGlobalUserInfo) and tell its observer.
// Request kinds, given back to the sink with each answer: 1 individual query,
// 2 account query, 3 profile change (name, gender, phone number, GPS), 4 agent binding,
// 5 head image change, 6 channel change. The kind is set when a request is sent.
// Replies shorter than their fixed part are ignored (error line; the conversation is
// not stopped for success, failure and agent replies, stopped for the record replies).
// Depends on CCallMission, the msg/ records, CGlobalUserInfo, utility::a_u8 and the
// "WeiXinPassword" deployment setting (the shared WeChat-account password).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameLib/Kernel/network/CCallMission.h"
#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"

#pragma pack(push, 1)
// The modification record (879 bytes), zeroed before every change. Each text field
// travels as the described item of the type noted beside it.
struct tagModifyIndividual {
  BYTE cbGender;                         // fixed part
  char szNickName[LEN_NICKNAME];         // 1
  char szUnderWrite[32];                 // 3
  char szUserGps[LEN_USER_GPS];          // 2
  char szText8[16];                      // 8
  char szText6[33];                      // 6
  char szMobilePhone[12];                // 7
  char szText4[16];                      // 4
  char szText5[33];                      // 5
  char szText9[128];                     // 9
  char szHeadHttp[LEN_HEAD_HTTP];        // 10
  char szUserChannel[LEN_USER_CHANNEL];  // 12
  char szText13[32];                     // 13
};
#pragma pack(pop)
static_assert(sizeof(tagModifyIndividual) == 879, "tagModifyIndividual is 879 bytes");

// The individual record as handed to the sink. Texts absent from the reply are empty.
struct TAG_UserIndividual {
  dword dwUserID = 0;
  dword dwUserStarValue = 0;
  dword dwUserStarCount = 0;
  std::string kUserIP;       // item type 11, at most 32 bytes
  std::string kHeadHttp;     // item type 10, at most 256
  std::string kUserChannel;  // item type 12, at most 32
  std::string kUserGps;      // item type 2, at most 256 (GBK as sent)
  bool hasText() const { return !kUserIP.empty() || !kHeadHttp.empty() || !kUserChannel.empty() || !kUserGps.empty(); }
};

class IGPIndividualMissionSink {
 public:
  virtual ~IGPIndividualMissionSink() = default;
  virtual void onGPIndividualInfo(int type) { (void)type; }
  virtual void onGPAccountInfo(CMD_GP_UserAccountInfo* pAccountInfo) { (void)pAccountInfo; }
  virtual void onGPAccountInfoHttpIP(TAG_UserIndividual* pUserIndividual) { (void)pUserIndividual; }
  virtual void onGPIndividualSuccess(int type, const char* szDescription) {
    (void)type;
    (void)szDescription;
  }
  virtual void onGPIndividualFailure(int type, const char* szDescription) {
    (void)type;
    (void)szDescription;
  }
};

// Wire forms of the individual conversation, as pure functions (no socket).
namespace individual_packet {

// The sub 303 payload: the 38-byte fixed part, then an item for each non-empty field
// in the order of item types 1, 3, 2, 8, 6, 7, 4, 5, 9, 10, 12, 13.
std::vector<BYTE> modification(const tagModifyIndividual& record, dword userID, const char* password);
// The 69-byte sub 105 payload.
CMD_GP_ModifySpreader spreader(dword userID, const std::string& password, const std::string& agent);
// The individual record of a sub 301 payload; false when shorter than 12 bytes.
bool readIndividual(const void* data, int size, TAG_UserIndividual& record);
// Writes a text into a fixed field, cut so that its terminator fits.
void setText(char* field, size_t fieldSize, const std::string& text);

}  // namespace individual_packet

class CGPIndividualMission : public CCallMission {
 public:
  enum Kind {
    MODIFY_QUERY_INFO = 1,
    MODIFY_QUERY_ACCOUNTINFO = 2,
    MODIFY_INDIVIDUAL = 3,
    MODIFY_SPREADER = 4,
    MODIFY_HEAD_HTTP = 5,
    MODIFY_USER_CHANNEL = 6,
  };

  CGPIndividualMission(const char* address, int port, ISocketEngine* engine = nullptr);

  void setMissionSink(IGPIndividualMissionSink* pSink) { mIGPIndividualMissionSink = pSink; }

  void query(int iUserID);
  // A negative user id asks for the logged-in player's own record.
  void queryAccountInfo(int iUserID);
  void modifyName(const std::string& kName);
  void modifyGender(BYTE cbGender);
  void modifyPhoneNumber(const std::string& kNumber);
  void modifyUserGps(const std::string& kGps);
  // "id:agent" binds the agent text for that user with the shared WeChat-account
  // password; any other text binds it for the logged-in player.
  void modifySpreader(const std::string& kSpreader);
  void modifyHeadHttp(const std::string& kHttp);
  void modifyUserChannel(const std::string& kChannel);

  int getMissionType() const { return mMissionType; }
  const tagModifyIndividual& getModifyIndividual() const { return mModifyIndividual; }

 private:
  // Queues a change: when sent, the record is zeroed, given the current gender, then
  // filled by `fill`.
  void queueModify(int kind, std::function<void(tagModifyIndividual&)> fill);
  void sendModify(int kind, const std::function<void(tagModifyIndividual&)>& fill);
  void sendQuery(int iUserID);
  void sendQueryAccount(int iUserID);
  void sendSpreader(const std::string& kSpreader);

  void onSubUserIndividual(void* data, int size);
  void onSubUserAccountInfo(void* data, int size);
  void onSubOperateSuccess(void* data, int size);
  void onSubOperateFailure(void* data, int size);
  void onSubSpreaderResoult(void* data, int size);
  void applyModification();

  int mMissionType = 0;
  tagModifyIndividual mModifyIndividual;
  IGPIndividualMissionSink* mIGPIndividualMissionSink = nullptr;
};
