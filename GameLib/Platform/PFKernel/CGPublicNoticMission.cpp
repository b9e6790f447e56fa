/*
 * Sends a text query by key to the login server and hands the reply to the sink. PublicNotice only
 * queues the send and starts the mission; the queued call stores the key and sends the request.
 * Success and failure replies share one handler, which reports the stored key.
 */
#include "GameLib/Platform/PFKernel/CGPublicNoticMission.h"

#include <cstddef>
#include <cstring>

#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "CGPublicNoticMission";

}  // namespace

CGPublicNoticMission::CGPublicNoticMission(const char* address, int port, ISocketEngine* engine)
    : CCallMission("CGPublicNoticMission", address, port, engine) {
  addNetCall([this](void* data, int size) { Net_PublicNotice(data, size); }, SUB_GP_PUBLIC_NOTICE_BACK);
  addNetCall([this](void* data, int size) { Net_PublicNotice(data, size); }, SUB_GP_OPERATE_FAILURE);
}

CMD_GP_QueryNotice CGPublicNoticMission::noticeRequest(const std::string& kKey) {
  CMD_GP_QueryNotice request;
  // Zeroing first supplies the padding: a 5-byte key leaves 27 zero bytes after it in the 32-byte
  // field.
  std::memset(&request, 0, sizeof request);
  std::memcpy(request.szKeyName, kKey.data(), kKey.size() < sizeof request.szKeyName ? kKey.size() : sizeof request.szKeyName);
  return request;
}

void CGPublicNoticMission::PublicNotice(std::string kKey) {
  // The key is captured by copy, since the queued call may run after this function's parameter is
  // gone.
  addLinkCallFun([this, kKey] { CB_PublicNotice(kKey); });
  start();
}

void CGPublicNoticMission::CB_PublicNotice(const std::string& kKey) {
  m_kKeyName = kKey;
  CMD_GP_QueryNotice request = noticeRequest(kKey);
  send(MDM_GP_USER_SERVICE, SUB_GP_PUBLIC_NOTICE, &request, sizeof request);
}

void CGPublicNoticMission::Net_PublicNotice(void* data, int size) {
  int code = 0;
  // AtLeast lets the text follow the code in the same payload.
  if (!wire::readRecord(data, size, code, wire::RecordSize::AtLeast)) {
    engine::logError(kTag, "notice reply of %d bytes refused", size);
    refuseReply();
    return;
  }
  std::string text = wire::textFrom(data, size, offsetof(CMD_GP_PublicNotice, szDescribeString));
  if (m_pPublicNoticeSink) m_pPublicNoticeSink->onGPPublicNoticeResult(m_kKeyName, code, text.c_str());
  stop();
}
