// The shop conversation with the login server (main command 3): the shop list (1100,
// answered by the stream record 1101) and the report of a completed payment (1102, a
// stream record) so that the server credits the player. The order's result comes back
// as operation success (900) or failure (901): a code and a GBK text. The text is shown
// to the player as a top notice, and after a success the player's account record is
// fetched again so that the new balance arrives. Both are done through hooks that the
// lobby installs (the notice bar and the user information live above this library);
// without them the result is only logged. A result shorter than its 4-byte code is
// refused (error line). A queued call mission named "CGPShopInfoMission".
// Depends on CCallMission, msg/CMD_NoticeShop.h, CGlobalUserInfo and utility::a_u8.
#pragma once

#include <functional>
#include <string>

#include "GameLib/Kernel/network/CCallMission.h"
#include "GameLib/Platform/PFDefine/msg/CMD_NoticeShop.h"

class CGShopInfoMissionSink {
 public:
  virtual ~CGShopInfoMissionSink() = default;
  virtual void onGPShopInfoListResult(CMD_GP_BackShopInfo* pNetInfo) { (void)pNetInfo; }
};

// What an order result does beyond this library: show the (UTF-8) text as a top
// notice, and fetch the player's account record again.
struct CGPShopResultHooks {
  std::function<void(const std::string& kText)> showTopMsg;
  std::function<void()> reqAccountInfo;
};

class CGPShopInfoMission : public CCallMission {
 public:
  CGPShopInfoMission(const char* address, int port, ISocketEngine* engine = nullptr);

  void setMissionSink(CGShopInfoMissionSink* pSink) { m_pShopInfoSink = pSink; }
  // Process-wide; the lobby sets them once.
  static void setResultHooks(CGPShopResultHooks hooks);

  void GetShopInfoList();
  void UpShopOder(CMD_GP_UpShopOder kNetInfo);

 private:
  void CB_GetShopInfoList();
  void CB_UpShopOder();

  void Net_ShopInfoList(void* data, int size);
  void Net_OperateSuccess(void* data, int size);
  void Net_OperateFailure(void* data, int size);
  // The result's converted text, or false when the payload is too short.
  bool resultText(void* data, int size, std::string& text);

  CMD_GP_UpShopOder m_kUpShopOder;
  CGShopInfoMissionSink* m_pShopInfoSink = nullptr;
};
