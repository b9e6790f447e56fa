// Payment results (shown, reported for a purchase in progress, the order's result on
// the top notice with the account refreshed) and the remote configuration (script texts
// from the login server's text, the version check opening the download page).
#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "services_fixture.h"

namespace {

using servicestest::ServicesTest;

// Builds an order whose fields are all filled. The key is a distinctive text so that a test can
// search the captured log for it.
WeiXinPayInfo weiXinOrder(const std::string& fee) {
  WeiXinPayInfo info;
  info.appid = "wx-app";
  info.mch_id = "mch-1";
  info.total_fee = fee;
  info.kKey = "merchant-secret";
  return info;
}

// Setting an order marks a purchase as in progress, and a result of either kind ends that state.
// The text is shown each time, but a report is queued only when the result is "0" and a purchase
// was still open, so the order is set again before the second "0".
TEST_F(ServicesTest, WeChatResultsAreShownAndOnlyASuccessOfAPurchaseIsReported) {
  PayMananger* pay = freshPay();
  engine::LogCapture log;
  pay->setWeiXinOrder(1, "prepay-1", weiXinOrder("600"));
  EXPECT_TRUE(pay->isInShopping());
  pay->jni_WeiXinResoult("-2");
  EXPECT_EQ(topText(), "-2");
  EXPECT_FALSE(pay->isInShopping());
  EXPECT_EQ(pay->shopMission().waitingCalls(), 0u);
  pay->jni_WeiXinResoult("0");  // no purchase in progress any more
  EXPECT_EQ(pay->shopMission().waitingCalls(), 0u);
  pay->setWeiXinOrder(1, "prepay-2", weiXinOrder("600"));
  pay->jni_WeiXinResoult("0");
  EXPECT_EQ(topText(), "0");
  EXPECT_EQ(pay->shopMission().waitingCalls(), 1u);
  EXPECT_FALSE(pay->isInShopping());
  // The capture was opened before the first order was set, so this covers both orders and all
  // three results.
  EXPECT_FALSE(log.contains("merchant-secret"));
}

// The second argument of setHuiPayOrder is the token. A report needs both a token and the result
// "01", and a failed result uses the token up, so each later success needs a new order first.
TEST_F(ServicesTest, HuiPayResultsNeedTheirToken) {
  PayMananger* pay = freshPay();
  HuiPayInfo order;
  order.agent_id = "agent";
  order.agent_bill_id = "bill";
  order.pay_amt = "6.00";
  pay->setHuiPayOrder(1, "", order);
  pay->jni_HuiResoult("01");
  EXPECT_EQ(pay->shopMission().waitingCalls(), 0u) << "no token, no report";
  pay->setHuiPayOrder(1, "token", order);
  pay->jni_HuiResoult("02");
  EXPECT_EQ(pay->shopMission().waitingCalls(), 0u);
  pay->jni_HuiResoult("01");
  EXPECT_EQ(pay->shopMission().waitingCalls(), 0u) << "the failure emptied the token";
  pay->setHuiPayOrder(1, "token", order);
  pay->jni_HuiResoult("01");
  EXPECT_EQ(topText(), "01");
  EXPECT_EQ(pay->shopMission().waitingCalls(), 1u);
}

TEST(PayManangerAmount, HuiPayAmountsInTheSmallestUnit) {
  struct Case {
    const char* text;
    bool ok;
    unsigned amount;
  };
  // The text is scaled by 100 without rounding: "6" gives 600 and "0.5" gives 50, since a single
  // decimal digit counts tens. A third decimal, a sign, an exponent or a second point is refused.
  // The last two rows sit on either side of the 32-bit limit: 42949672.95 gives 4294967295, and
  // one unit more no longer fits.
  const Case cases[] = {{"6.00", true, 600}, {"6", true, 600},      {"0.5", true, 50},   {"12.34", true, 1234},
                        {"", false, 0},      {".", false, 0},       {"6.001", false, 0}, {"-6", false, 0},
                        {"6.0.0", false, 0}, {"1e3", false, 0},     {"42949672.96", false, 0},
                        {"42949672.95", true, 4294967295u}};
  for (const Case& c : cases) {
    // Starts at a value that no row expects, so the refused rows prove that the amount is set to 0
    // and not just left alone.
    unsigned amount = 7;
    EXPECT_EQ(PayMananger::huiPayAmount(c.text, amount), c.ok) << c.text;
    EXPECT_EQ(amount, c.amount) << c.text;
  }
}

// No order is set here, so the texts must appear even without a purchase in progress. Each result
// is delivered through the host callback and checked after a step.
TEST_F(ServicesTest, HostPaymentResultsReachThePaymentManager) {
  freshUserInfo();
  PayMananger::registerNativeCallbacks();
  bridge::NativeCallbacks::deliver(bridge::CallbackKind::WxPayResp, "-1");
  step();
  EXPECT_EQ(topText(), "-1");
  bridge::NativeCallbacks::deliver(bridge::CallbackKind::HuiPayResp, "03");
  step();
  EXPECT_EQ(topText(), "03");
}

TEST_F(ServicesTest, APaidOrderIsCreditedAndTheNewBalanceFetched) {
  startServer();
  UserInfo* info = freshUserInfo();
  PayMananger* pay = freshPay();
  PayMananger::installShopResultHooks();
  int refreshes = 0;
  // Counts account updates. It derives from engine::Ref because it is registered as a callback
  // target with a member function.
  struct Counter : engine::Ref {
    int* n;
    void onData() { ++*n; }
  } counter;
  counter.n = &refreshes;
  info->addUpPlayerInfoCB(&counter, &Counter::onData);
  pay->setWeiXinOrder(1, "prepay-42", weiXinOrder("600"));
  pay->jni_WeiXinResoult("0");
  // The raw result "0" is shown first, so a different text means that the order's own result has
  // arrived. Waiting for the mission to end as well keeps the later checks from running in the
  // middle of the exchange.
  ASSERT_TRUE(plazatest::stepUntil([&] { return topText() != "0" && !pay->shopMission().isAlive(); }));
  EXPECT_EQ(topText(), "\xE5\x85\x85\xE5\x80\xBC\xE6\x88\x90\xE5\x8A\x9F");
  // The balance is read only after an update was announced and the account query has finished;
  // read earlier, it could still be the old one.
  ASSERT_TRUE(plazatest::stepUntil([&] { return refreshes > 0 && !info->individualMission().isAlive(); }));
  EXPECT_EQ(CGlobalUserInfo::GetInstance()->getUserInsure(), 506);
}

// Parts are split at "&" and count only when they hold exactly one "=". TestB has none and TestC
// has two, so two of the four parts are set and the result is 2.
TEST_F(ServicesTest, ConfigurationPartsOfANameAndAValueAreSet) {
  EXPECT_EQ(GameScriptNet::applyConfig("TestA=1&TestB&TestC=x=y&TestD=two"), 2);
  EXPECT_EQ(ScriptData<std::string>("TestA").Value(), "1");
  EXPECT_EQ(ScriptData<std::string>("TestD").Value(), "two");
  EXPECT_FALSE(ScriptDataManager::haveValue<std::string>("TestB"));
  EXPECT_FALSE(ScriptDataManager::haveValue<std::string>("TestC"));
}

TEST_F(ServicesTest, ANewServerVersionOpensTheDownloadPage) {
  freshUserInfo();
  GameScriptNet* net = freshScriptNet();
  net->onGPPublicNoticeResult(GameScriptNet::kNoticeKey, 1, "ServerVersion=9.9");
  EXPECT_EQ(ScriptData<std::string>("ServerVersion").Value(), "") << "only code 0 is an answer";
  net->onGPPublicNoticeResult(GameScriptNet::kNoticeKey, 0, "ServerVersion=1.0.0&DownUrl=https://example.invalid/d");
  EXPECT_TRUE(hostCalls.empty()) << "the same version opens nothing";
  // This text carries no DownUrl: the address opened is the one stored by the previous answer, so
  // values not named in a new text stay as they were.
  net->onGPPublicNoticeResult(GameScriptNet::kNoticeKey, 0, "ServerVersion=1.2.0");
  EXPECT_EQ(hostCalls, (std::vector<std::string>{"showWebView(https://example.invalid/d)"}));
  // The stored version still differs, so asking again opens the page a second time without a new
  // answer.
  net->OnGetConfig();  // back in the foreground
  EXPECT_EQ(hostCalls.size(), 2u);
}

TEST_F(ServicesTest, EachLogonAsksForTheConfigurationText) {
  UserInfo* info = freshUserInfo();
  GameScriptNet* net = freshScriptNet();
  info->LoginSucess();
  EXPECT_EQ(net->noticeMission().waitingCalls(), 1u);
  // The first request is still waiting, and the second is queued behind it, not merged with it.
  info->LoginSucess();
  EXPECT_EQ(net->noticeMission().waitingCalls(), 2u);
}

}  // namespace
