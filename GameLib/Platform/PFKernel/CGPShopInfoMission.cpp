/*
 * Fetches the shop list and reports paid orders through a queued conversation. Each public call
 * queues a link function and calls start(); at its turn the function sends the request, and the
 * reply table built in the constructor routes the answer to a Net_ handler. The list goes to this
 * mission's sink, while order results go to hooks shared by the whole process.
 */
#include "GameLib/Platform/PFKernel/CGPShopInfoMission.h"

#include <cstddef>
#include <cstring>

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "CGPShopInfoMission";

CGPShopResultHooks& resultHooks() {
  // Built on first use, so hooks can be installed even during static initialisation; until then
  // both are empty and must be tested before a call, since calling an empty std::function throws.
  static CGPShopResultHooks hooks;
  return hooks;
}

void showTopMsg(const std::string& text) {
  if (resultHooks().showTopMsg) resultHooks().showTopMsg(text);
  else engine::logDebug(kTag, "order result: %s", text.c_str());
}

}  // namespace

CGPShopInfoMission::CGPShopInfoMission(const char* address, int port, ISocketEngine* engine) : CCallMission("CGPShopInfoMission", address, port, engine) {
  addNetCall([this](void* data, int size) { Net_ShopInfoList(data, size); }, SUB_GP_SHOPINFO_BACK);
  addNetCall([this](void* data, int size) { Net_OperateSuccess(data, size); }, SUB_GP_OPERATE_SUCCESS);
  addNetCall([this](void* data, int size) { Net_OperateFailure(data, size); }, SUB_GP_OPERATE_FAILURE);
}

void CGPShopInfoMission::setResultHooks(CGPShopResultHooks hooks) { resultHooks() = std::move(hooks); }

void CGPShopInfoMission::GetShopInfoList() {
  addLinkCallFun([this] { CB_GetShopInfoList(); });
  start();
}

// Each queued report keeps its own copy until its turn, so reports queued one after
// another are all sent, each once.
void CGPShopInfoMission::UpShopOder(CMD_GP_UpShopOder kNetInfo) {
  addLinkCallFun([this, order = std::move(kNetInfo)] {
    // The member is filled only at this order's turn, because CB_UpShopOder reads it. Filled at
    // queue time, the second of two waiting orders would overwrite the first.
    m_kUpShopOder = order;
    CB_UpShopOder();
  });
  start();
}

void CGPShopInfoMission::CB_GetShopInfoList() {
  CGlobalUserInfo* info = CGlobalUserInfo::GetInstance();
  CMD_GP_GetShopInfo request;
  std::memset(&request, 0, sizeof request);
  request.dwUserID = info->getUserID();
  wire::copyTextField(request.szPassword, info->getPassword(), std::strlen(info->getPassword()), wire::TextEncoding::Utf8);
  send(MDM_GP_USER_SERVICE, SUB_GP_SHOPINFO_LIST, &request, sizeof request);
}

void CGPShopInfoMission::CB_UpShopOder() {
  datastream stream;
  m_kUpShopOder.StreamValue(stream, true);
  send(MDM_GP_USER_SERVICE, SUB_GP_UP_SHOP_ODER, stream.data(), static_cast<int>(stream.size()));
}

void CGPShopInfoMission::Net_ShopInfoList(void* data, int size) {
  engine::logDebug(kTag, "CGPShopInfoMission::Net_ShopInfoList\n");
  CMD_GP_BackShopInfo info;
  // Null data or a size of zero or less becomes an empty stream; a negative size cast directly
  // would turn into a huge length.
  datastream stream(data, data && size > 0 ? static_cast<size_t>(size) : 0);
  info.StreamValue(stream, false);
  stop();
  // The record is local to this handler, so the sink must copy whatever it wants to keep.
  if (m_pShopInfoSink) m_pShopInfoSink->onGPShopInfoListResult(&info);
}

bool CGPShopInfoMission::resultText(void* data, int size, std::string& text) {
  const size_t textAt = offsetof(CMD_GP_OperateFailure, szDescribeString);
  // A result holding just its 4-byte code passes, while 3 bytes are refused. Unlike the login
  // replies, the text is not required to have a terminator.
  if (!data || size < static_cast<int>(textAt)) {
    engine::logError(kTag, "order result of %d bytes refused", size);
    return false;
  }
  text = utility::a_u8(wire::textFrom(data, size, textAt));
  return true;
}

void CGPShopInfoMission::Net_OperateSuccess(void* data, int size) {
  std::string text;
  if (!resultText(data, size, text)) return refuseReply();
  showTopMsg(text);
  // Only a success asks for the account record again; the failure handler shows its text and
  // stops.
  if (resultHooks().reqAccountInfo) resultHooks().reqAccountInfo();
  stop();
}

void CGPShopInfoMission::Net_OperateFailure(void* data, int size) {
  std::string text;
  if (!resultText(data, size, text)) return refuseReply();
  showTopMsg(text);
  stop();
}
