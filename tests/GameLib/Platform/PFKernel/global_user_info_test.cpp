// The player record: layout of its records, setters that cut texts to fit and tell the
// observer, the static forwarders, reset, and the refused second construction.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "engine/core/log_capture.h"

namespace {

// Exercises the single CGlobalUserInfo object through a sink that counts its callbacks. The
// fixture resets the shared record before it installs the sink, so nothing the reset might report
// is counted, and it removes the sink afterwards because the object outlives each fixture. Two
// layout tests pin byte offsets; the others cover setters, forwarders, reset and a second
// construction.
struct CountingSink : GlobalUserInfoSink {
  int updates = 0;
  int logons = 0;
  void upPlayerInfo() override { ++updates; }
  void LoginSucess() override { ++logons; }
};

class GlobalUserInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    info = CGlobalUserInfo::GetInstance();
    info->ResetUserInfoData();
    CGlobalUserInfo::setSink(&sink);
  }
  void TearDown() override { CGlobalUserInfo::setSink(nullptr); }

  CGlobalUserInfo* info = nullptr;
  CountingSink sink;
};

TEST(GlobalUserDataLayout, FieldsInRecordOrder) {
  EXPECT_EQ(offsetof(tagGlobalUserData, dwUserID), 0u);
  EXPECT_EQ(offsetof(tagGlobalUserData, dwSpreaderID), 12u);
  EXPECT_EQ(offsetof(tagGlobalUserData, szAccounts), 16u);
  // The gap to the next offset is the room a field has: 80 - 48 leaves 32 bytes for the nickname,
  // terminator included.
  EXPECT_EQ(offsetof(tagGlobalUserData, szNickName), 48u);
  EXPECT_EQ(offsetof(tagGlobalUserData, szPassword), 80u);
  EXPECT_EQ(offsetof(tagGlobalUserData, szUserIP), 113u);
  EXPECT_EQ(offsetof(tagGlobalUserData, szUserChannel), 145u);
  EXPECT_EQ(offsetof(tagGlobalUserData, lUserScore), 184u);
  EXPECT_EQ(offsetof(tagGlobalUserData, lUserInsure), 192u);
  EXPECT_EQ(offsetof(tagGlobalUserData, cbGender), 200u);
  EXPECT_EQ(offsetof(tagGlobalUserData, szUnderWrite), 201u);
  EXPECT_EQ(offsetof(tagGlobalUserData, wFaceWord), 234u);
  EXPECT_EQ(offsetof(tagGlobalUserData, szHeadHttp), 236u);
  EXPECT_EQ(offsetof(tagGlobalUserData, szUserGps), 1260u);
  EXPECT_EQ(offsetof(tagGlobalUserData, cbLogonByte), 1516u);
}

TEST(GlobalUserDataLayout, IndividualRecordHoldsItsSevenTexts) {
  EXPECT_EQ(sizeof(tagIndividualUserData), 494u);
  EXPECT_EQ(offsetof(tagIndividualUserData, szMobilePhone), 256u + 16 + 33);
  // 494 - 128 = 366, so szText9 begins where the last 128 bytes of the record begin.
  EXPECT_EQ(offsetof(tagIndividualUserData, szText9), 494u - 128);
}

TEST_F(GlobalUserInfoTest, SetNickNameCutsALongTextSoItsTerminatorFits) {
  std::string forty(40, 'n');
  info->setNickName(forty);
  // Of the 40 letters 31 fit, and index 31 of the 32-byte field holds the zero. A cut text still
  // counts as one update.
  EXPECT_EQ(std::string(info->getNickName()), std::string(31, 'n'));
  EXPECT_EQ(info->GetGlobalUserData()->szNickName[31], 0);
  EXPECT_EQ(sink.updates, 1);
}

TEST_F(GlobalUserInfoTest, SettersWriteTheirFieldThenTellTheObserver) {
  // The value lies below the 32-bit range, so a score narrowed on its way in or out would come
  // back changed.
  info->setUserScore(-5000000000LL);
  info->setUserInsure(7);
  info->setAccounts("WeiXinabc");
  EXPECT_EQ(info->getUserScore(), -5000000000LL);
  EXPECT_EQ(info->getUserInsure(), 7);
  EXPECT_STREQ(info->getAccounts(), "WeiXinabc");
  EXPECT_EQ(sink.updates, 3);
}

TEST_F(GlobalUserInfoTest, ForwardersReachTheSinkOnlyWhenOneIsSet) {
  CGlobalUserInfo::upPlayerInfo();
  CGlobalUserInfo::LoginSucess();
  EXPECT_EQ(sink.updates, 1);
  EXPECT_EQ(sink.logons, 1);
  CGlobalUserInfo::setSink(nullptr);
  CGlobalUserInfo::upPlayerInfo();
  CGlobalUserInfo::LoginSucess();
  EXPECT_EQ(sink.updates, 1);
  EXPECT_EQ(sink.logons, 1);
}

TEST_F(GlobalUserInfoTest, ResetZeroesUserAndIndividualDataButNotInsureTotals) {
  // These values are planted through the record pointers, past the setters, so only the reset can
  // clear them.
  info->GetGlobalUserData()->dwUserID = 42;
  info->GetIndividualUserData()->szMobilePhone[0] = '1';
  info->GetUserInsureInfo()->lUserInsure = 9;
  info->ResetUserInfoData();
  EXPECT_EQ(info->getUserID(), 0u);
  EXPECT_STREQ(info->getPhoneNumber(), "");
  EXPECT_EQ(info->GetUserInsureInfo()->lUserInsure, 9);
  // The reset leaves this total alone and the object is shared, so without this line the 9 would
  // leak into later tests.
  info->GetUserInsureInfo()->lUserInsure = 0;
}

TEST_F(GlobalUserInfoTest, SecondConstructionIsAFailedAssertionAndKeepsTheFirst) {
  engine::LogCapture capture;
  {
    // The inner scope destroys the second object before the last check, which shows that its
    // destructor leaves the registered instance in place too.
    CGlobalUserInfo second;
    EXPECT_EQ(capture.assertCount(), 1);
    EXPECT_TRUE(capture.contains("m_pGlobalUserInfo==0"));
    EXPECT_EQ(CGlobalUserInfo::GetInstance(), info);
  }
  EXPECT_EQ(CGlobalUserInfo::GetInstance(), info);
}

}  // namespace
