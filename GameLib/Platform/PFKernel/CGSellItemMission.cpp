/*
 * Carries two requests to the login server, a sale and a query for the list of past sales, over
 * one mission. Each public call copies its argument into a queued call and starts the mission; the
 * CB_ methods then do the sending. Replies arrive in two handlers, which decode the payload, tell
 * the sink if one is set and then call stop().
 */
#include "GameLib/Platform/PFKernel/CGSellItemMission.h"

#include <cstddef>

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "CGPAddRankMission";

}  // namespace

CGSellItemMission::CGSellItemMission(const char* address, int port, ISocketEngine* engine) : CCallMission("CGPAddRankMission", address, port, engine) {
  addNetCall([this](void* data, int size) { Net_SellRecordList(data, size); }, SUB_GP_SELL_ODER_LIST);
  addNetCall([this](void* data, int size) { Net_OperateResult(data, size); }, SUB_GP_OPERATE_SUCCESS);
  addNetCall([this](void* data, int size) { Net_OperateResult(data, size); }, SUB_GP_OPERATE_FAILURE);
}

void CGSellItemMission::sellItem(CMD_GP_SellItem kNetInfo) {
  addLinkCallFun([this, kNetInfo] { CB_SellItem(kNetInfo); });
  start();
}

void CGSellItemMission::GetSellRecordList(int iUserID) {
  addLinkCallFun([this, iUserID] { CB_GetSellRecordList(iUserID); });
  start();
}

void CGSellItemMission::CB_SellItem(CMD_GP_SellItem kNetInfo) {
  datastream stream;
  // The true flag makes StreamValue write the record into the stream; the list handler passes
  // false to read one out.
  kNetInfo.StreamValue(stream, true);
  send(MDM_GP_USER_SERVICE, SUB_GP_SELL_ITEM, stream.data(), static_cast<int>(stream.size()));
}

void CGSellItemMission::CB_GetSellRecordList(int iUserID) {
  CMD_GP_GetSellOderList request{iUserID};
  send(MDM_GP_USER_SERVICE, SUB_GP_SELL_ODER_LIST, &request, sizeof request);
}

void CGSellItemMission::Net_SellRecordList(void* data, int size) {
  CMD_GP_BackSellOderList list;
  // A null payload or a size of zero or less becomes an empty stream, as a negative size cast to
  // size_t would turn into a huge length.
  datastream stream(data, data && size > 0 ? static_cast<size_t>(size) : 0);
  list.StreamValue(stream, false);
  // The list is a local object, so the sink's pointer is valid only during this call.
  if (m_pSellItemSink) m_pSellItemSink->onGPBackSellOderList(&list);
  stop();
}

void CGSellItemMission::Net_OperateResult(void* data, int size) {
  dword code = 0;
  bool terminated = false;
  const size_t textAt = offsetof(CMD_GP_OperateFailure, szDescribeString);
  std::string text = wire::textFrom(data, size, textAt, &terminated);
  // Tells an absent text from an unterminated one: a payload ending exactly at textAt is accepted
  // with empty text, while one byte more needs a terminator.
  bool hasText = size > static_cast<int>(textAt);
  if (!wire::readRecord(data, size, code, wire::RecordSize::AtLeast) || (hasText && !terminated)) {
    engine::logError(kTag, "malformed operation result of %d bytes refused", size);
    refuseReply();
    return;
  }
  if (m_pSellItemSink) m_pSellItemSink->onGPSellTimeResoult(static_cast<int>(code), utility::a_u8(text));
  stop();
}
