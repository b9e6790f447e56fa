// The public-notice conversation with the login server (main command 3): a published
// text by its key (the lobby's notices, the shop text, addresses, the game servers
// closed for new rooms). The key travels NUL-padded in 32 bytes (a key of 32 or more
// bytes as its first 32, without terminator). The notice reply (501) and the failure
// (901) are both reported with the key of the request they answer, the code and the
// text as sent; the sinks count only code 0 as an answer. A reply shorter than its
// 4-byte code is refused (error line, no sink call) and the conversation goes on.
// A queued call mission named "CGPublicNoticMission". Depends on CCallMission and
// msg/CMD_NoticeShop.h.
#pragma once

#include <string>

#include "GameLib/Kernel/network/CCallMission.h"
#include "GameLib/Platform/PFDefine/msg/CMD_NoticeShop.h"

class CGPublicNoticMissionSink {
 public:
  virtual ~CGPublicNoticMissionSink() = default;
  virtual void onGPPublicNoticeResult(std::string kKey, int iCode, const char* szText) {
    (void)kKey;
    (void)iCode;
    (void)szText;
  }
};

class CGPublicNoticMission : public CCallMission {
 public:
  CGPublicNoticMission(const char* address, int port, ISocketEngine* engine = nullptr);

  void setMissionSink(CGPublicNoticMissionSink* pSink) { m_pPublicNoticeSink = pSink; }
  void PublicNotice(std::string kKey);

  // The 32-byte request for a key.
  static CMD_GP_QueryNotice noticeRequest(const std::string& kKey);

 private:
  void CB_PublicNotice(const std::string& kKey);
  void Net_PublicNotice(void* data, int size);

  std::string m_kKeyName;
  CGPublicNoticMissionSink* m_pPublicNoticeSink = nullptr;
};
