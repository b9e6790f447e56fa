/*
 * Handles card sales, transfer lists, the shop list, order reports and published texts. Each
 * handler first decodes its payload and returns false if that fails. Sales and the shop list then
 * wait for afterPasswordCheck and answer from its callback, while the others answer before they
 * return. Cards move only through the trade store, whose result is translated into a reply code
 * and text. Item prices and card counts are read from the settings, so a client's report can only
 * match them, not set them.
 */
#include "server/login/TradeService.h"

#include <algorithm>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFDefine/msg/CMD_NoticeShop.h"
#include "GameLib/Platform/PFDefine/msg/CMD_SellItem.h"
#include "engine/core/log.h"
#include "server/core/GbkText.h"
#include "server/login/PasswordRequest.h"
#include "server/login/Replies.h"

namespace server {
namespace {

bool result(LoginConnection& c, bool ok, uint32_t code, const char* text) {
  return sendOperateResult(c, MDM_GP_USER_SERVICE, ok ? SUB_GP_OPERATE_SUCCESS : SUB_GP_OPERATE_FAILURE, code, text);
}

const char* transferText(TransferResult r) {
  switch (r) {
    case TransferResult::Done: return texts::kSold;
    case TransferResult::NoTarget:
    case TransferResult::SameAccount: return texts::kBadTarget;
    case TransferResult::BadCount: return texts::kBadCount;
    case TransferResult::NotEnoughCards: return texts::kNotEnough;
    default: return texts::kTryLater;
  }
}

// The sale itself, once the seller's password checked.
void sell(LoginConnection& c, ServerContext& context, const CMD_GP_SellItem& request) {
  Account seller;
  // An unknown seller gets the same code and text as a wrong password, so the reply does not tell
  // the two apart.
  if (!context.accounts.findById(request.dwUserID, seller)) {
    result(c, false, 1, texts::kWrongPassword);
    return;
  }
  if (seller.agentLevel == 0) {
    result(c, false, 2, texts::kNoRight);
    return;
  }
  // The upper bound also keeps the later conversion of the count to int lossless.
  if ((request.dwItemType != 1 && request.dwItemType != 2) || request.dwItemCount == 0 || request.dwItemCount > 1000000) {
    result(c, false, 3, texts::kBadCount);
    return;
  }
  TransferResult r = context.trade.transfer(request.dwUserID, request.dwTargetUserID, int(request.dwItemType),
                                            int(request.dwItemCount), context.now());
  engine::logInfo("login", "sale %u -> %u of %u cards: %d", request.dwUserID, request.dwTargetUserID,
                  request.dwItemCount, int(r));
  // The offset of 10 keeps transfer failures apart from codes 1 to 3 above: a result whose numeric
  // value is 2 goes out as code 12.
  result(c, r == TransferResult::Done, r == TransferResult::Done ? 0 : 10 + int(r), transferText(r));
}

bool onSell(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_SellItem request;
  if (!readStream(payload, request)) return false;
  // The request is captured by value because the callback can run after onSell has returned. The
  // true returned below therefore means that the request was taken on, not that the sale
  // succeeded.
  afterPasswordCheck(c, context, request.dwUserID, request.kPassword, [&context, request](LoginConnection& later, bool ok) {
    if (ok) sell(later, context, request);
    else result(later, false, 1, texts::kWrongPassword);
  });
  return true;
}

bool onSellList(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_GetSellOderList request;
  if (!readFixed(payload, request)) return false;
  std::vector<TransferRecord> records;
  if (request.iUserID > 0) records = context.trade.transfersBySeller(uint32_t(request.iUserID));
  else if (request.iUserID < 0 && request.iUserID != INT32_MIN) records = context.trade.transfersToTarget(uint32_t(-request.iUserID));
  CMD_GP_BackSellOderList list;
  for (const TransferRecord& r : records) {
    CMD_GP_BackSellOderItem item;
    item.iDestUserID = int(r.targetId);
    item.iOderValue = r.kind;
    item.iItemCount = r.count;
    item.kDestNickName = utf8ToGbk(r.targetNickname);
    item.kTime = toSystemTime(r.time);
    list.kList.push_back(item);
  }
  return sendStream(c, MDM_GP_USER_SERVICE, SUB_GP_SELL_ODER_LIST, list);
}

bool onShopList(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_GetShopInfo request;
  if (!readFixed(payload, request)) return false;
  const std::string password = wire::fieldText(request.szPassword, sizeof(request.szPassword));
  afterPasswordCheck(c, context, request.dwUserID, password, [&context](LoginConnection& later, bool ok) {
    if (!ok) {
      result(later, false, 1, texts::kWrongPassword);
      return;
    }
    CMD_GP_BackShopInfo info;
    for (const ShopItemSetting& s : context.config.shopItems) {
      // The reply is stored by column: six value lists and four text lists, where one index is the
      // same shop item in all of them. The second item's price is thus kItemValue[1][1]. The zeros
      // and empty strings keep the columns equally long, and a new column has to be filled for
      // each item too.
      const int values[6] = {s.type, s.price, s.cards, 0, 0, 0};
      for (int i = 0; i < 6; ++i) info.kItemValue[i].push_back(values[i]);
      info.kItemText[0].push_back(utf8ToGbk(s.name));
      info.kItemText[1].push_back(utf8ToGbk(s.text));
      info.kItemText[2].push_back(std::string());
      info.kItemText[3].push_back(std::string());
    }
    sendStream(later, MDM_GP_USER_SERVICE, SUB_GP_SHOPINFO_BACK, info);
  });
  return true;
}

bool onShopOrder(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_UpShopOder order;
  if (!readStream(payload, order)) return false;
  const ShopItemSetting* item = nullptr;
  for (const ShopItemSetting& s : context.config.shopItems)
    if (unsigned(s.type) == order.dwItemType) item = &s;
  bool hasOrderText = !order.kOderText1.empty() || !order.kOderText2.empty() || !order.kOderText3.empty();
  // The reported amount must equal the configured price exactly. One of the first three order
  // texts must be present; the fourth is part of the key but does not count for this test.
  if (!item || unsigned(item->price) != order.dwAmount || !hasOrderText) return result(c, false, 1, texts::kBadOrder);
  std::string key = orderKey(order.kOderText1, order.kOderText2, order.kOderText3, order.kOderText4);
  // The key goes into the same call as the credit, so the store can recognise a repeated report.
  OrderResult r = context.trade.creditOrder(key, order.dwUserID, item->type, int(order.dwAmount), item->cards, context.now());
  switch (r) {
    case OrderResult::Credited: return result(c, true, 0, texts::kCredited);
    // A repeated report is still answered as a success with code 0, so a client that resends after
    // a lost reply sees its order as done; only the text differs.
    case OrderResult::AlreadyCredited: return result(c, true, 0, texts::kAlreadyCredited);
    case OrderResult::NoAccount: return result(c, false, 2, texts::kUnknownUser);
    default: return result(c, false, 3, texts::kTryLater);
  }
}

// The lobby converts the ticker and other published texts from GBK, but shows the shop
// title and the share address as they arrive: those two go out as stored (UTF-8).
bool noticeShownAsUtf8(const char (&key)[LEN_NOTICE_KEY]) {
  std::string name = wire::fieldText(key, sizeof(key));
  return name == "NORV_SHOP_TXT" || name == "DownLoadHttp";
}

bool onNotice(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_QueryNotice request;
  if (!readFixed(payload, request)) return false;
  std::string text;
  if (!context.notices.get(wire::fieldText(request.szKeyName, sizeof(request.szKeyName)), text))
    return sendOperateResult(c, MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE, 1, texts::kNoNotice);
  if (!noticeShownAsUtf8(request.szKeyName)) return sendOperateResult(c, MDM_GP_USER_SERVICE, SUB_GP_PUBLIC_NOTICE_BACK, 0, text);
  // Built by hand in the layout of sendOperateResult, a 4-byte code, the text and a terminator,
  // because that helper would convert the text to GBK.
  std::vector<uint8_t> reply(4, 0);  // code 0
  // The cut at 4000 bytes bounds the payload at 4 + 4000 + 1 = 4005 bytes.
  reply.insert(reply.end(), text.begin(), text.begin() + std::min<size_t>(text.size(), 4000));
  reply.push_back(0);
  return c.send(MDM_GP_USER_SERVICE, SUB_GP_PUBLIC_NOTICE_BACK, reply.data(), reply.size());
}

}  // namespace

// The lengths keep different splits of the same characters apart: "ab", "c" begins with
// "2:ab;1:c;", while "a", "bc" begins with "1:a;2:bc;". An empty text still adds "0:;". Changing
// this format would give already credited orders a new key.
std::string orderKey(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
  std::string key;
  for (const std::string* part : {&a, &b, &c, &d}) key += std::to_string(part->size()) + ":" + *part + ";";
  return key;
}

void registerTradeService(LoginServer& server, ServerContext& context) {
  using Fn = bool (*)(LoginConnection&, ServerContext&, const std::vector<uint8_t>&);
  // A new request needs a handler with the Fn signature and a pair in this table.
  const std::pair<uint16_t, Fn> routes[] = {{SUB_GP_SELL_ITEM, onSell},         {SUB_GP_SELL_ODER_LIST, onSellList},
                                            {SUB_GP_SHOPINFO_LIST, onShopList}, {SUB_GP_UP_SHOP_ODER, onShopOrder},
                                            {SUB_GP_PUBLIC_NOTICE, onNotice}};
  for (const auto& [sub, fn] : routes) {
    server.route(MDM_GP_USER_SERVICE, sub,
                 [&context, fn = fn](LoginConnection& c, const std::vector<uint8_t>& p) { return fn(c, context, p); });
  }
}

}  // namespace server
