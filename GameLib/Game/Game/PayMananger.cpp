/*
 * Keeps the order of the payment in progress and reports it to the login server when the host app
 * delivers a success. A setter stores the order first; the native result then arrives as text in
 * jni_WeiXinResoult or jni_HuiResoult, which shows it, reports the stored order if a purchase is
 * in progress, and clears the state whatever the outcome. Both kinds share m_iPayType.
 */
#include "GameLib/Game/Game/PayMananger.h"

#include <cstdlib>

#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "bridge/NativeCallbacks.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "PayMananger";

}  // namespace

PayMananger::PayMananger()
    : m_kShopInfoMission(ScriptData<std::string>("address").Value().c_str(), ScriptData<int>("Port").Value()) {
  m_kShopInfoMission.setMissionSink(this);
}

void PayMananger::registerNativeCallbacks() {
  bridge::NativeCallbacks::setReceiver(bridge::CallbackKind::WxPayResp, [](const std::string& text) {
    PayMananger::Instance()->jni_WeiXinResoult(text);
  });
  bridge::NativeCallbacks::setReceiver(bridge::CallbackKind::HuiPayResp,
                                       [](const std::string& text) { PayMananger::Instance()->jni_HuiResoult(text); });
}

void PayMananger::installShopResultHooks() {
  CGPShopInfoMission::setResultHooks({[](const std::string& text) { NoticeMsg::Instance()->ShowTopMsg(text); },
                                      [] { UserInfo::Instance()->reqAccountInfo(0); }});
}

void PayMananger::setWeiXinOrder(int iPayType, const std::string& kPrepayID, const WeiXinPayInfo& kInfo) {
  m_iPayType = iPayType;
  m_kPrepayID = kPrepayID;
  m_kWeiXinPayInfo = kInfo;
}

void PayMananger::setHuiPayOrder(int iPayType, const std::string& kToken, const HuiPayInfo& kInfo) {
  m_iPayType = iPayType;
  m_kHuiPayToken = kToken;
  m_kHuiPayInfo = kInfo;
}

// Takes the item type from m_iPayType, so it has to run before the order is cleared.
void PayMananger::report(unsigned int amount, const std::string& a, const std::string& b, const std::string& c) {
  CMD_GP_UpShopOder order;
  order.dwUserID = UserInfo::Instance()->getUserID();
  order.dwItemType = static_cast<unsigned int>(m_iPayType);
  order.dwAmount = amount;
  order.kOderText1 = a;
  order.kOderText2 = b;
  order.kOderText3 = c;
  m_kShopInfoMission.UpShopOder(order);
}

void PayMananger::jni_WeiXinResoult(const std::string& kResult) {
  NoticeMsg::Instance()->ShowTopMsg(kResult);
  if (kResult == "0") {
    if (!isInShopping()) {
      engine::logError(kTag, "WeChat payment success without a purchase in progress: not reported");
    } else {
      unsigned int fee = static_cast<unsigned int>(std::strtoul(m_kWeiXinPayInfo.total_fee.c_str(), nullptr, 10));
      report(fee, m_kWeiXinPayInfo.appid, m_kWeiXinPayInfo.mch_id, m_kPrepayID);
    }
  }
  clearItem();
}

void PayMananger::jni_HuiResoult(const std::string& kResult) {
  NoticeMsg::Instance()->ShowTopMsg(kResult);
  if (kResult == "01" && !m_kHuiPayToken.empty()) {
    unsigned int amount = 0;
    if (!isInShopping()) {
      engine::logError(kTag, "HuiPay success without a purchase in progress: not reported");
    } else {
      if (!huiPayAmount(m_kHuiPayInfo.pay_amt, amount)) {
        // An unreadable amount does not stop the report: the token and the bill number still go
        // out, with amount 0.
        engine::logError(kTag, "HuiPay amount \"%s\" is not an amount: reported as 0", m_kHuiPayInfo.pay_amt.c_str());
      }
      report(amount, m_kHuiPayToken, m_kHuiPayInfo.agent_id, m_kHuiPayInfo.agent_bill_id);
    }
  }
  // Must follow the report, which sends the token. With the token gone, a repeated "01" fails the
  // test above and is not reported twice.
  m_kHuiPayToken.clear();
  clearItem();
}

// Converts a decimal text to hundredths without floating point: "12.5" collects 125 with one
// decimal and is scaled once to 1250, while "12" is scaled twice to 1200. A third decimal, a
// second point, a sign or a text without digits is refused, and amount stays 0.
bool PayMananger::huiPayAmount(const std::string& kPayAmt, unsigned int& amount) {
  amount = 0;
  unsigned long long units = 0;
  int decimals = -1;  // digits seen after the point; -1 before it
  bool digits = false;
  for (char c : kPayAmt) {
    if (c == '.') {
      if (decimals >= 0) return false;
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9' || decimals == 2) return false;
    units = units * 10 + static_cast<unsigned>(c - '0');
    // Checking after each digit keeps the 64-bit value from overflowing on a long text. The
    // scaling below can pass the limit again, as "42949673" does with 4294967300, hence the second
    // check.
    if (units > 0xFFFFFFFFull) return false;
    digits = true;
    if (decimals >= 0) ++decimals;
  }
  if (!digits) return false;
  for (int i = decimals < 0 ? 0 : decimals; i < 2; ++i) units *= 10;
  if (units > 0xFFFFFFFFull) return false;
  amount = static_cast<unsigned int>(units);
  return true;
}
