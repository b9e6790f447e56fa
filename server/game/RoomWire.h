// Wire records of a game room as the game server speaks them: room logon, room
// configuration, users, seats, the game frame and private rooms. Packed, little-endian.
// Held here until the client's room records land in GameLib; then these names move to
// that one definition and this header only includes it.
#pragma once

#include <cstdint>

#include "GameLib/Platform/PFDefine/datastream.h"
#include "GameLib/Platform/PFDefine/types.h"

// Main commands.
#define MDM_GR_LOGON 1
#define MDM_GR_CONFIG 2
#define MDM_GR_USER 3
#define MDM_GR_STATUS 4
#define MDM_GR_PRIVATE 10
#define MDM_GF_FRAME 100
#define MDM_GF_GAME 200
#define MDM_CM_SYSTEM 1000

// Logon.
#define SUB_GR_LOGON_USERID 1
// Sub commands are not unique by themselves: 100 is also SUB_GR_CONFIG_COLUMN, SUB_GR_USER_ENTER
// and SUB_GF_GAME_STATUS. Match a packet on its main and sub command together.
#define SUB_GR_LOGON_SUCCESS 100
#define SUB_GR_LOGON_FAILURE 101
#define SUB_GR_LOGON_FINISH 102
// Configuration.
#define SUB_GR_CONFIG_COLUMN 100
#define SUB_GR_CONFIG_SERVER 101
#define SUB_GR_CONFIG_PROPERTY 102
#define SUB_GR_CONFIG_FINISH 103
#define SUB_GR_CONFIG_USER_RIGHT 104
// Users and seats.
#define SUB_GR_USER_SITDOWN 3
#define SUB_GR_USER_STANDUP 4
#define SUB_GR_USER_ENTER 100
#define SUB_GR_USER_SCORE 101
#define SUB_GR_USER_STATUS 102
#define SUB_GR_REQUEST_FAILURE 103
// Game frame.
#define SUB_GF_GAME_OPTION 1
#define SUB_GF_USER_READY 2
#define SUB_GF_TABLE_TALK 12
#define SUB_GF_GAME_STATUS 100
#define SUB_GF_GAME_SCENE 101
// Private rooms.
#define SUB_GR_PRIVATE_INFO 401
#define SUB_GR_CREATE_PRIVATE 402
#define SUB_GR_CREATE_PRIVATE_SUCESS 403
#define SUB_GR_JOIN_PRIVATE 404
// The GR and GF names of this group share one run of numbers, 401 to 408, so a new private-room
// command needs a number outside it.
#define SUB_GF_PRIVATE_ROOM_INFO 405
#define SUB_GR_PRIVATE_DISMISS 406
#define SUB_GF_PRIVATE_END 407
#define SUB_GR_RIOKIE_AGAIN_PRIVATE 408
// System message.
#define SUB_CM_SYSTEM_MESSAGE 1

// User status values.
#define US_NULL 0
// These values must keep fitting the one-byte cbUserStatus fields below.
#define US_FREE 1
#define US_SIT 2
#define US_READY 3
#define US_LOOKON 4
#define US_PLAYING 5
#define US_OFFLINE 6

// System message type bits.
#define SMT_CHAT 0x0001
// Each type is a bit of its own, so they combine with OR: SMT_EJECT | SMT_CLOSE_GAME is 0x0202.
// All of them fit the 16-bit wType.
#define SMT_EJECT 0x0002
#define SMT_CLOSE_ROOM 0x0100
#define SMT_CLOSE_GAME 0x0200
#define SMT_CLOSE_LINK 0x0400

// Described item types after a user head.
#define DTP_GR_NICK_NAME 10
#define DTP_GR_GROUP_NAME 11
#define DTP_GR_UNDER_WRITE 12

// Also sizes szMachineID. Changing it moves the fields behind both arrays and breaks the 84 and 37
// byte records that use it.
#define LEN_PASSWORD 33
#define LEN_TALK_TEXT 128
#define LEN_TALK_VOICE 20000
#define LEN_USER_CHANNEL 32
#define MAX_DISMISS_CHAIRS 100

#pragma pack(push, 1)

struct CMD_GR_LogonUserID {  // 84 bytes
  dword dwPlazaVersion;
  dword dwFrameVersion;
  dword dwProcessVersion;
  dword dwUserID;
  char szPassword[LEN_PASSWORD];
  char szMachineID[LEN_PASSWORD];
  word wKindID;
};

struct CMD_GR_LogonSuccess {  // 8 bytes
  dword dwUserRight;
  dword dwMasterRight;
};

// Packing matters here: dwServerRule starts at offset 6, where natural alignment would move it to
// 8 and make the record 12 bytes.
struct CMD_GR_ConfigServer {  // 10 bytes
  word wTableCount;
  word wChairCount;
  word wServerType;
  dword dwServerRule;
};

// Three 8-byte scores and seven 4-byte counters: 24 + 28 = 52.
struct tagUserScore {  // 52 bytes
  SCORE lScore;
  SCORE lGrade;
  SCORE lInsure;
  dword dwWinCount;
  dword dwLostCount;
  dword dwDrawCount;
  dword dwFleeCount;
  dword dwUserMedal;
  dword dwExperience;
  dword lLoveLiness;
};

struct tagUserStatus {  // 5 bytes
  word wTableID;
  word wChairID;
  BYTE cbUserStatus;
};

struct CMD_GR_UserScore {  // 56 bytes
  dword dwUserID;
  tagUserScore UserScore;
};

struct CMD_GR_UserStatus {  // 9 bytes
  dword dwUserID;
  tagUserStatus UserStatus;
};

// The fields before lScore take 26 bytes; those from lScore on repeat tagUserScore in order and
// size, 26 + 52 = 78. A change to one block of scores has to be made in the other as well.
struct tagUserInfoHead {  // 78 bytes
  dword dwGameID;
  dword dwUserID;
  dword dwGroupID;
  word wFaceID;
  dword dwCustomID;
  BYTE cbGender;
  BYTE cbMemberOrder;
  BYTE cbMasterOrder;
  word wTableID;
  word wChairID;
  BYTE cbUserStatus;
  SCORE lScore;
  SCORE lGrade;
  SCORE lInsure;
  dword dwWinCount;
  dword dwLostCount;
  dword dwDrawCount;
  dword dwFleeCount;
  dword dwUserMedal;
  dword dwExperience;
  dword lLoveLiness;
};

struct CMD_GR_UserSitDown {  // 37 bytes
  word wTableID;
  word wChairID;
  char szPassword[LEN_PASSWORD];
};

struct CMD_GR_UserStandUp {  // 5 bytes
  word wTableID;
  word wChairID;
  BYTE cbForceLeave;
};

// dwFrameVersion lies at offset 1, so reach it through the struct or a byte copy; a plain dword
// pointer to it would be misaligned.
struct CMD_GF_GameOption {  // 9 bytes
  BYTE cbAllowLookon;
  dword dwFrameVersion;
  dword dwClientVersion;
};

struct CMD_GF_GameStatus {  // 2 bytes
  BYTE cbGameStatus;
  BYTE cbAllowLookon;
};

// The head is 1 + 1 + 128 + 4 = 134 bytes and the recording begins right after it. readExact()
// accepts exactly one record, so it does not fit a packet that carries a recording.
struct CMD_GR_C_TableTalk {  // 134 bytes, then the recording
  BYTE cbType;
  BYTE cbChairID;
  char strString[LEN_TALK_TEXT];
  dword iTalkSize;
};

struct CMD_GR_Private_Info {  // 46 bytes
  word wKindID;
  SCORE lCostGold;
  // Entry i here goes with entry i of lPrice. One byte per entry limits a deal count to 255.
  BYTE bPlayCout[4];  // the deal counts a creator picks from, by index
  SCORE lPrice[4];    // room cards each choice costs
};

struct CMD_GR_Create_Private {  // 39 bytes
  BYTE cbGameType;
  // Picks one of the four entries of CMD_GR_Private_Info, so only 0 to 3 are valid, while the byte
  // can arrive with values up to 255. Check it before indexing.
  BYTE bPlayCoutIdex;
  BYTE bGameTypeIdex;
  dword bGameRuleIdex;
  // The same 32 bytes as LEN_USER_CHANNEL gives CMD_GR_Again_Private; the lengths are written
  // separately, so change both together.
  char stHttpChannel[32];
};

struct CMD_GR_Create_Private_Sucess {  // 12 bytes
  SCORE lCurSocre;
  dword dwRoomNum;
};

struct CMD_GR_Join_Private {  // 4 bytes
  dword dwRoomNum;
};

struct CMD_GR_Again_Private {  // 32 bytes
  char stHttpChannel[LEN_USER_CHANNEL];
};

// Both arrays belong to the record in full, 4 + 400 + 4 + 400 = 808 bytes, however small the
// counts in front of them are.
struct CMD_GF_Private_Dismiss_Info {  // 808 bytes
  dword dwDissUserCout;
  dword dwDissChairID[MAX_DISMISS_CHAIRS];
  dword dwNotAgreeUserCout;
  dword dwNotAgreeChairID[MAX_DISMISS_CHAIRS];
};

struct CMD_CM_SystemMessage {  // 4 bytes, then the text
  word wType;
  // Sixteen bits, so no length above 65535 can be stated.
  word wLength;
};

#pragma pack(pop)

// These stop the build when a changed field, type or packing alters a record's size. They cannot
// notice two fields of equal size trading places, such as dwWinCount and dwLostCount, which the
// other side would then misread.
static_assert(sizeof(CMD_GR_LogonUserID) == 84, "CMD_GR_LogonUserID is 84 bytes");
static_assert(sizeof(CMD_GR_LogonSuccess) == 8, "CMD_GR_LogonSuccess is 8 bytes");
static_assert(sizeof(CMD_GR_ConfigServer) == 10, "CMD_GR_ConfigServer is 10 bytes");
static_assert(sizeof(tagUserScore) == 52, "tagUserScore is 52 bytes");
static_assert(sizeof(CMD_GR_UserScore) == 56, "CMD_GR_UserScore is 56 bytes");
static_assert(sizeof(CMD_GR_UserStatus) == 9, "CMD_GR_UserStatus is 9 bytes");
static_assert(sizeof(tagUserInfoHead) == 78, "tagUserInfoHead is 78 bytes");
static_assert(sizeof(CMD_GR_UserSitDown) == 37, "CMD_GR_UserSitDown is 37 bytes");
static_assert(sizeof(CMD_GR_UserStandUp) == 5, "CMD_GR_UserStandUp is 5 bytes");
static_assert(sizeof(CMD_GF_GameOption) == 9, "CMD_GF_GameOption is 9 bytes");
static_assert(sizeof(CMD_GF_GameStatus) == 2, "CMD_GF_GameStatus is 2 bytes");
static_assert(sizeof(CMD_GR_C_TableTalk) == 134, "CMD_GR_C_TableTalk head is 134 bytes");
static_assert(sizeof(CMD_GR_Private_Info) == 46, "CMD_GR_Private_Info is 46 bytes");
static_assert(sizeof(CMD_GR_Create_Private) == 39, "CMD_GR_Create_Private is 39 bytes");
static_assert(sizeof(CMD_GR_Create_Private_Sucess) == 12, "CMD_GR_Create_Private_Sucess is 12 bytes");
static_assert(sizeof(CMD_GR_Again_Private) == 32, "CMD_GR_Again_Private is 32 bytes");
static_assert(sizeof(CMD_GF_Private_Dismiss_Info) == 808, "CMD_GF_Private_Dismiss_Info is 808 bytes");

// Stream records.
struct CMD_GF_Private_Room_Info {
  // Unlike the packed records above, this one goes through datastream value by value. Its memory
  // layout and sizeof say nothing about the wire; the order of calls in StreamValue() does.
  BYTE bPlayCoutIdex = 0;
  BYTE bGameTypeIdex = 0;
  dword bGameRuleIdex = 0;
  BYTE bStartGame = 0;
  dword dwPlayCout = 0;
  dword dwRoomNum = 0;
  dword dwCreateUserID = 0;
  dword dwPlayTotal = 0;
  // Holds int entries, while lPlayerWinLose below holds long long, so a total outside the int
  // range does not fit here.
  std::vector<int> kWinLoseScore;
  BYTE cbRoomType = 0;

  // send true writes the fields, false reads them back in the same order. A new field must go at
  // the same place in both branches, or every value after it is misread.
  void StreamValue(datastream& s, bool send) {
    if (send) {
      s.pushValue(bPlayCoutIdex).pushValue(bGameTypeIdex).pushValue(static_cast<unsigned int>(bGameRuleIdex));
      s.pushValue(bStartGame).pushValue(static_cast<unsigned int>(dwPlayCout));
      s.pushValue(static_cast<unsigned int>(dwRoomNum)).pushValue(static_cast<unsigned int>(dwCreateUserID));
      s.pushValue(static_cast<unsigned int>(dwPlayTotal)).pushValueVector(kWinLoseScore).pushValue(cbRoomType);
    } else {
      // The popped values land in unsigned int locals, matching the casts of the send branch, and
      // are then copied to the dword fields.
      unsigned int rule = 0, played = 0, num = 0, owner = 0, total = 0;
      s.popValue(bPlayCoutIdex).popValue(bGameTypeIdex).popValue(rule).popValue(bStartGame).popValue(played);
      s.popValue(num).popValue(owner).popValue(total).popValueVector(kWinLoseScore).popValue(cbRoomType);
      bGameRuleIdex = rule, dwPlayCout = played, dwRoomNum = num, dwCreateUserID = owner, dwPlayTotal = total;
    }
  }
};

struct CMD_GF_Private_End_Info {
  std::vector<long long> lPlayerWinLose;
  std::vector<unsigned char> lPlayerAction;
  // Zeroed at the start, so an unset time goes out as zeros and not as leftover memory. The length
  // 16 is repeated in both branches below and must change with the array.
  uint8_t kPlayTime[16] = {};

  void StreamValue(datastream& s, bool send) {
    if (send) {
      s.pushValueVector(lPlayerWinLose).pushValueVector(lPlayerAction).pushValue(kPlayTime, 16);
    } else {
      s.popValueVector(lPlayerWinLose).popValueVector(lPlayerAction).popValue(kPlayTime, 16);
    }
  }
};
