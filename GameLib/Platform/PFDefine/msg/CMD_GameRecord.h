// Wire records of the game-record conversation with the login server (main command 3,
// subs 550-552): the requests are fixed records, the replies stream messages (see
// datastream.h) whose StreamValue order is the wire order. A time record is 16 bytes
// (year, month, day of week, day, hour, minute, second, milliseconds as 16-bit words).
// Shared by the client's record mission and the reference server.
#pragma once

#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/datastream.h"
#include "GameLib/Platform/PFDefine/types.h"

#define SUB_GP_GAME_RECORD_LIST 550
#define SUB_GP_GAME_RECORD_TOTAL 551
#define SUB_GP_GAME_RECORD_CHILD 552

#pragma pack(push, 1)
struct systemtime {
  word wYear;
  word wMonth;
  word wDayOfWeek;
  word wDay;
  word wHour;
  word wMinute;
  word wSecond;
  word wMilliseconds;
};

// Sub 550 request: the user whose rooms are listed.
struct CMD_GP_GetGameRecordList {
  dword dwUserID;
};
// Sub 551 and 552 requests: 0, then the record id or the game record id.
struct CMD_GP_GetGameRecord {
  dword dwReserved;
  dword dwRecordID;
};
#pragma pack(pop)

static_assert(sizeof(systemtime) == 16, "a time record is 16 bytes");

struct tagPrivateRandRecordChild {
  int iRecordValue = 0;
  int iRecordChildID = 0;
  std::vector<int> kScore;
  datastream kRecordGame;
  systemtime kPlayTime{};
  std::string kRecordText;
  unsigned int dwRecordValue1 = 0;
  unsigned int dwRecordValue2 = 0;

  void StreamValue(datastream& kData, bool bSend) {
    if (bSend) {
      kData.pushValue(iRecordValue).pushValue(iRecordChildID).pushValueVector(kScore);
      kData.pushValueData(kRecordGame).pushValue(&kPlayTime, sizeof(kPlayTime));
      kData.pushValue(kRecordText).pushValue(dwRecordValue1).pushValue(dwRecordValue2);
    } else {
      kData.popValue(iRecordValue).popValue(iRecordChildID).popValueVector(kScore);
      kData.popValueData(kRecordGame).popValue(&kPlayTime, sizeof(kPlayTime));
      kData.popValue(kRecordText).popValue(dwRecordValue1).popValue(dwRecordValue2);
    }
  }
};

struct tagPrivateRandTotalRecord {
  int iRoomNum = 0;
  std::vector<int> kUserID;
  std::vector<std::string> kNickName;  // GBK
  std::vector<int> kScore;
  systemtime kPlayTime{};
  std::vector<tagPrivateRandRecordChild> kRecordChild;
  int iRecordID = 0;
  std::string kRecordText;
  unsigned int dwRecordValue1 = 0;
  unsigned int dwRecordValue2 = 0;

  void StreamValue(datastream& kData, bool bSend) {
    if (bSend) {
      kData.pushValue(iRoomNum).pushValueVector(kUserID).pushValueVector(kNickName).pushValueVector(kScore);
      kData.pushValue(&kPlayTime, sizeof(kPlayTime));
    } else {
      kData.popValue(iRoomNum).popValueVector(kUserID).popValueVector(kNickName).popValueVector(kScore);
      kData.popValue(&kPlayTime, sizeof(kPlayTime));
    }
    streamList(kData, bSend, kRecordChild);
    if (bSend) {
      kData.pushValue(iRecordID).pushValue(kRecordText).pushValue(dwRecordValue1).pushValue(dwRecordValue2);
    } else {
      kData.popValue(iRecordID).popValue(kRecordText).popValue(dwRecordValue1).popValue(dwRecordValue2);
    }
  }
};

struct tagPrivateRandTotalRecordList {
  unsigned int dwListValue = 0;
  std::vector<tagPrivateRandTotalRecord> kList;

  void StreamValue(datastream& kData, bool bSend) {
    if (bSend) kData.pushValue(dwListValue);
    else kData.popValue(dwListValue);
    streamList(kData, bSend, kList);
  }
};
