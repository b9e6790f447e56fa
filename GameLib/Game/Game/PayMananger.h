// Payment results from the host's payment services (WeChat Pay and HuiPay): each result
// code is shown as a top notice, and a successful purchase is reported to the login
// server through the shop mission so that the server credits the player. The order in
// progress (its type, the WeChat prepay id and order, the HuiPay token and order) is
// set by whoever starts a purchase; every result ends it.
// Words: purchase type = the shop item type of the purchase in progress, -1 for none.
// A success with no purchase in progress is shown but not reported (there is nothing
// to credit). The orders' signing keys are credentials: never logged.
// The shop mission's order results (900/901) reach the top notice and refresh the
// account through the hooks installShopResultHooks() sets.
// Limits: main thread only; one object for the process, made on the first result.
// Depends on CGPShopInfoMission, UserInfo, NoticeMsg and the host callbacks.
#pragma once

#include <string>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Platform/PFKernel/CGPShopInfoMission.h"
#include "engine/core/ref.h"

struct WeiXinPayInfo {
  std::string appid;
  std::string attach;
  std::string body;
  std::string mch_id;
  std::string nonce_str;
  std::string notify_url;
  std::string out_trade_no;
  std::string spbill_create_ip;
  std::string total_fee;  // smallest currency unit, decimal text
  std::string trade_type;
  std::string kKey;       // merchant signing key
};

struct HuiPayInfo {
  std::string version;
  std::string agent_id;
  std::string agent_bill_id;
  std::string pay_amt;  // yuan, decimal text such as "6.00"
  std::string return_url;
  std::string notify_url;
  std::string user_ip;
  std::string agent_bill_time;
  std::string goods_name;
  std::string goods_num;
  std::string remark;
  std::string goods_note;
  std::string pay_type;
  std::string kKey;  // signing key
};

class PayMananger : public engine::Ref, public CGShopInfoMissionSink, public DuboSingleton<PayMananger> {
 public:
  PayMananger();

  // Host payment results (WxPayResp, HuiPayResp) go to the one object.
  static void registerNativeCallbacks();
  // Order results of the shop mission: the text as a top notice, and after a success
  // the player's account fetched again.
  static void installShopResultHooks();

  bool isInShopping() const { return m_iPayType != -1; }
  void clearItem() { m_iPayType = -1; }

  // The purchase in progress, for the one who starts it.
  void setWeiXinOrder(int iPayType, const std::string& kPrepayID, const WeiXinPayInfo& kInfo);
  void setHuiPayOrder(int iPayType, const std::string& kToken, const HuiPayInfo& kInfo);

  void jni_WeiXinResoult(const std::string& kResult);
  void jni_HuiResoult(const std::string& kResult);

  // The amount of a HuiPay order in the smallest currency unit ("6.00" -> 600);
  // false for a text that is not a plain amount with at most two decimals.
  static bool huiPayAmount(const std::string& kPayAmt, unsigned int& amount);

  CGPShopInfoMission& shopMission() { return m_kShopInfoMission; }

 private:
  void report(unsigned int amount, const std::string& a, const std::string& b, const std::string& c);

  std::string m_kPrepayID;
  WeiXinPayInfo m_kWeiXinPayInfo;
  std::string m_kHuiPayToken;
  HuiPayInfo m_kHuiPayInfo;
  int m_iPayType = -1;
  CGPShopInfoMission m_kShopInfoMission;
};
