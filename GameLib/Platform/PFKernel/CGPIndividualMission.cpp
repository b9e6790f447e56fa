/*
 * Queries and changes a user's profile and keeps the player's own global data in step with the
 * replies. Public methods queue a send through addLinkCallFun and call start(); when the send runs
 * it notes its kind in mMissionType, which the reply handlers use to decide what to update and
 * pass on to the sink. A profile change also stays in mModifyIndividual until the server answers,
 * because the success reply carries no copy of the changed fields. Handlers update the global data
 * first, then call the sink, then stop().
 */
#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"

#include <cstddef>

#include <cstdlib>
#include <cstring>

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"

using wire::fieldText;

namespace {

const char* kTag = "CGPIndividualMission";
// Both offsets serve also as the smallest reply size accepted: 4 bytes for an operation reply, 12
// for a spreader result, which has three dwords before its text.
const size_t kOperateText = offsetof(CMD_GP_OperateSuccess, szDescribeString);
const size_t kSpreaderText = offsetof(CMD_GP_SpreaderResoult, szDescribeString);
const char* kSharedPasswordKey = "WeiXinPassword";

// Copies a non-empty record field into a field of the player record.
template <size_t N, size_t M>
void takeOver(char (&target)[N], const char (&source)[M]) {
  std::string text = fieldText(source);
  if (!text.empty()) wire::copyTextField(target, text, wire::TextEncoding::Utf8);
}

// Replies can describe other users too; this test keeps their data out of the player's own record.
bool isOwnUser(dword userID) { return userID == CGlobalUserInfo::GetInstance()->getUserID(); }

}  // namespace

CGPIndividualMission::CGPIndividualMission(const char* address, int port, ISocketEngine* engine)
    : CCallMission("CGPIndividualMission", address, port, engine) {
  std::memset(&mModifyIndividual, 0, sizeof mModifyIndividual);
  addNetCall([this](void* data, int size) { onSubUserIndividual(data, size); }, SUB_GP_USER_INDIVIDUAL);
  addNetCall([this](void* data, int size) { onSubUserAccountInfo(data, size); }, SUB_GP_QUERY_ACCOUNTINFO);
  addNetCall([this](void* data, int size) { onSubOperateSuccess(data, size); }, SUB_GP_OPERATE_SUCCESS);
  addNetCall([this](void* data, int size) { onSubOperateFailure(data, size); }, SUB_GP_OPERATE_FAILURE);
  addNetCall([this](void* data, int size) { onSubSpreaderResoult(data, size); }, SUB_GP_SPREADER_RESOULT);
}

// ---- requests ----

void CGPIndividualMission::query(int iUserID) {
  addLinkCallFun([this, iUserID] { sendQuery(iUserID); });
  start();
}

void CGPIndividualMission::queryAccountInfo(int iUserID) {
  addLinkCallFun([this, iUserID] { sendQueryAccount(iUserID); });
  start();
}

void CGPIndividualMission::modifyName(const std::string& kName) {
  // The name is captured by value because the lambda is stored and runs later, inside sendModify.
  queueModify(MODIFY_INDIVIDUAL, [kName](tagModifyIndividual& r) {
    individual_packet::setText(r.szNickName, sizeof r.szNickName, kName);
  });
}

void CGPIndividualMission::modifyGender(BYTE cbGender) {
  queueModify(MODIFY_INDIVIDUAL, [cbGender](tagModifyIndividual& r) { r.cbGender = cbGender; });
}

void CGPIndividualMission::modifyPhoneNumber(const std::string& kNumber) {
  queueModify(MODIFY_INDIVIDUAL, [kNumber](tagModifyIndividual& r) {
    individual_packet::setText(r.szMobilePhone, sizeof r.szMobilePhone, kNumber);
  });
}

void CGPIndividualMission::modifyUserGps(const std::string& kGps) {
  queueModify(MODIFY_INDIVIDUAL, [kGps](tagModifyIndividual& r) {
    individual_packet::setText(r.szUserGps, sizeof r.szUserGps, kGps);
  });
}

void CGPIndividualMission::modifyHeadHttp(const std::string& kHttp) {
  // This kind is not among those onSubOperateSuccess applies, so a successful reply leaves the
  // stored head address as it was and just informs the sink.
  queueModify(MODIFY_HEAD_HTTP, [kHttp](tagModifyIndividual& r) {
    individual_packet::setText(r.szHeadHttp, sizeof r.szHeadHttp, kHttp);
  });
}

void CGPIndividualMission::modifyUserChannel(const std::string& kChannel) {
  queueModify(MODIFY_USER_CHANNEL, [kChannel](tagModifyIndividual& r) {
    individual_packet::setText(r.szUserChannel, sizeof r.szUserChannel, kChannel);
  });
}

void CGPIndividualMission::modifySpreader(const std::string& kSpreader) {
  addLinkCallFun([this, kSpreader] { sendSpreader(kSpreader); });
  start();
}

void CGPIndividualMission::queueModify(int kind, std::function<void(tagModifyIndividual&)> fill) {
  // Only the fill function is queued, not a filled record. Every change shares mModifyIndividual,
  // so filling it at queue time would let a second change overwrite one still waiting.
  addLinkCallFun([this, kind, fill = std::move(fill)] { sendModify(kind, fill); });
  start();
}

// ---- sends (when the request's turn comes) ----

void CGPIndividualMission::sendQuery(int iUserID) {
  // Set when the request is sent, not when it is queued; otherwise a later request could change
  // the kind while an earlier reply is still due.
  mMissionType = MODIFY_QUERY_INFO;
  CMD_GP_QueryIndividual request{static_cast<dword>(iUserID)};
  send(MDM_GP_USER_SERVICE, SUB_GP_QUERY_INDIVIDUAL, &request, sizeof request);
}

void CGPIndividualMission::sendQueryAccount(int iUserID) {
  mMissionType = MODIFY_QUERY_ACCOUNTINFO;
  // A negative id, such as -1, stands for the logged-in player and is resolved at send time.
  dword userID = iUserID < 0 ? CGlobalUserInfo::GetInstance()->getUserID() : static_cast<dword>(iUserID);
  CMD_GP_QueryIndividual request{userID};
  send(MDM_GP_USER_SERVICE, SUB_GP_QUERY_ACCOUNTINFO, &request, sizeof request);
}

void CGPIndividualMission::sendModify(int kind, const std::function<void(tagModifyIndividual&)>& fill) {
  mMissionType = kind;
  CGlobalUserInfo* info = CGlobalUserInfo::GetInstance();
  std::memset(&mModifyIndividual, 0, sizeof mModifyIndividual);
  // The gender is part of the fixed request and is taken over on success without a check, so it
  // starts from the current value. Without this, a change of name alone would also set the gender
  // to 0. The fill step must come afterwards so that modifyGender can override it.
  mModifyIndividual.cbGender = info->getGender();
  if (fill) fill(mModifyIndividual);
  std::vector<BYTE> payload = individual_packet::modification(mModifyIndividual, info->getUserID(), info->getPassword());
  send(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_INDIVIDUAL, payload.data(), static_cast<int>(payload.size()));
}

void CGPIndividualMission::sendSpreader(const std::string& kSpreader) {
  mMissionType = MODIFY_SPREADER;
  CGlobalUserInfo* info = CGlobalUserInfo::GetInstance();
  std::vector<std::string> pieces = utility::split(kSpreader, ":");
  CMD_GP_ModifySpreader request;
  // Exactly two pieces mean that the text names its own user: "1234:77" binds user 1234 to "77"
  // with the password kept in the settings. Any other count sends the whole text for the logged-in
  // player with that player's password. A first piece that does not start with a number gives user
  // id 0.
  if (pieces.size() == 2) {
    dword userID = static_cast<dword>(std::strtol(pieces[0].c_str(), nullptr, 10));
    request = individual_packet::spreader(userID, engine::Settings::instance().get(kSharedPasswordKey), pieces[1]);
  } else {
    request = individual_packet::spreader(info->getUserID(), info->getPassword(), kSpreader);
  }
  send(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_SPREADER, &request, sizeof request);
}

// ---- replies ----

void CGPIndividualMission::onSubUserIndividual(void* data, int size) {
  engine::logDebug(kTag, "CGPIndividualMission::onSubUserIndividual\n");
  TAG_UserIndividual record;
  if (!individual_packet::readIndividual(data, size, record)) {
    engine::logError(kTag, "individual record of %d bytes refused", size);
    refuseReply();
    return;
  }
  if (isOwnUser(record.dwUserID)) {
    tagGlobalUserData* user = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    auto take = [](char* field, size_t fieldSize, const std::string& text, wire::TextEncoding encoding) {
      // An empty text means the reply brought no such item, so the old value stays.
      if (!text.empty()) wire::copyTextField(field, fieldSize, text.data(), text.size(), encoding);
    };
    take(user->szUserIP, sizeof user->szUserIP, record.kUserIP, wire::TextEncoding::Utf8);
    take(user->szHeadHttp, sizeof user->szHeadHttp, record.kHeadHttp, wire::TextEncoding::Utf8);
    take(user->szUserChannel, sizeof user->szUserChannel, record.kUserChannel, wire::TextEncoding::Utf8);
    // The position text is passed as GBK, unlike the three texts above.
    take(user->szUserGps, sizeof user->szUserGps, record.kUserGps, wire::TextEncoding::Gbk);
    CGlobalUserInfo::upPlayerInfo();
  }
  if (mIGPIndividualMissionSink) {
    // The record is a local, so a sink must copy what it wants to keep. The text callback comes
    // first and is skipped when the record has no text; the info callback follows in either case.
    if (record.hasText()) mIGPIndividualMissionSink->onGPAccountInfoHttpIP(&record);
    mIGPIndividualMissionSink->onGPIndividualInfo(mMissionType);
  }
  stop();
}

void CGPIndividualMission::onSubUserAccountInfo(void* data, int size) {
  engine::logDebug(kTag, "CGPIndividualMission::onSubUserAccountInfo\n");
  CMD_GP_UserAccountInfo reply;
  // AtLeast accepts a reply longer than the 212-byte record; a shorter one is refused before any
  // field is used.
  if (!wire::readRecord(data, size, reply, wire::RecordSize::AtLeast)) {
    engine::logError(kTag, "account record of %d bytes refused", size);
    refuseReply();
    return;
  }
  if (isOwnUser(reply.dwUserID)) {
    tagGlobalUserData* user = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
    user->wFaceWord = reply.wFaceWord;
    user->dwUserID = reply.dwUserID;
    user->dwLogonValue1 = reply.dwLogonValue1;
    user->dwLogonValue2 = reply.dwLogonValue2;
    user->dwSpreaderID = reply.dwSpreaderID;
    // These texts are copied without the empty test used for the individual record, as this reply
    // is a full account record and not a set of optional items.
    std::string accounts = fieldText(reply.szAccounts);
    wire::copyTextField(user->szAccounts, accounts, wire::TextEncoding::Utf8);
    // The nickname is converted before it is stored as UTF-8, while the account name and the
    // address are stored as received.
    std::string nickname = utility::a_u8(fieldText(reply.szNickName));
    wire::copyTextField(user->szNickName, nickname, wire::TextEncoding::Utf8);
    std::string ip = fieldText(reply.szUserIP);
    wire::copyTextField(user->szUserIP, ip, wire::TextEncoding::Utf8);
    user->lUserScore = reply.lUserScore;
    user->lUserInsure = reply.lUserInsure;
    user->cbGender = reply.cbGender;
    CGlobalUserInfo::upPlayerInfo();
  }
  // The sink gets the wire record itself, so the nickname in it is still unconverted. For another
  // user this call is the only use made of the data.
  if (mIGPIndividualMissionSink) mIGPIndividualMissionSink->onGPAccountInfo(&reply);
  stop();
}

void CGPIndividualMission::onSubOperateSuccess(void* data, int size) {
  // A reply of 0 to 3 bytes lacks the full code and is just logged: no sink call and no stop()
  // follow. From 4 bytes on it counts, even without text.
  if (size < static_cast<int>(kOperateText)) {
    engine::logError(kTag, "operation success of %d bytes ignored", size);
    return;
  }
  engine::logDebug(kTag, "CGPIndividualMission::onSubOperateSuccess\n");
  // Applied before the sink is called, so a sink that reads the global data sees the new values.
  if (mMissionType == MODIFY_INDIVIDUAL || mMissionType == MODIFY_USER_CHANNEL) {
    applyModification();
  } else if (mMissionType == MODIFY_SPREADER) {
    // The binding reply changes no stored field here; listeners are just told to refresh.
    CGlobalUserInfo::upPlayerInfo();
  }
  std::string text = wire::textFrom(data, size, kOperateText);
  if (mIGPIndividualMissionSink) mIGPIndividualMissionSink->onGPIndividualSuccess(mMissionType, text.c_str());
  stop();
}

void CGPIndividualMission::onSubOperateFailure(void* data, int size) {
  if (size < static_cast<int>(kOperateText)) {
    engine::logError(kTag, "operation failure of %d bytes ignored", size);
    return;
  }
  engine::logDebug(kTag, "CGPIndividualMission::onSubOperateFailure\n");
  // Nothing is rolled back, because a change reaches the global data only on success; the rejected
  // values stay in mModifyIndividual until the next sendModify clears them.
  std::string text = wire::textFrom(data, size, kOperateText);
  if (mIGPIndividualMissionSink) mIGPIndividualMissionSink->onGPIndividualFailure(mMissionType, text.c_str());
  stop();
}

void CGPIndividualMission::onSubSpreaderResoult(void* data, int size) {
  // The text starts after three dwords here, so the limit is 12 bytes instead of 4.
  if (size < static_cast<int>(kSpreaderText)) {
    engine::logError(kTag, "agent binding result of %d bytes ignored", size);
    return;
  }
  engine::logDebug(kTag, "CGPIndividualMission::onSubSpreaderResoult\n");
  std::string text = wire::textFrom(data, size, kSpreaderText);
  if (mIGPIndividualMissionSink) mIGPIndividualMissionSink->onGPIndividualSuccess(mMissionType, text.c_str());
  stop();
}

// A profile change the server accepted becomes the player's own data.
void CGPIndividualMission::applyModification() {
  CGlobalUserInfo* info = CGlobalUserInfo::GetInstance();
  tagGlobalUserData* user = info->GetGlobalUserData();
  tagIndividualUserData* individual = info->GetIndividualUserData();
  // Holds what the last sendModify sent, so this method is valid only while mMissionType still
  // names that change.
  const tagModifyIndividual& r = mModifyIndividual;
  user->cbGender = r.cbGender;
  takeOver(user->szNickName, r.szNickName);
  takeOver(user->szUnderWrite, r.szUnderWrite);
  // An accepted position goes into the individual data, whereas onSubUserIndividual writes a
  // queried one into the user data.
  takeOver(individual->szUserGps, r.szUserGps);
  takeOver(individual->szText8, r.szText8);
  takeOver(individual->szText6, r.szText6);
  takeOver(individual->szMobilePhone, r.szMobilePhone);
  takeOver(individual->szText4, r.szText4);
  takeOver(individual->szText5, r.szText5);
  takeOver(user->szHeadHttp, r.szHeadHttp);
  takeOver(user->szUserChannel, r.szUserChannel);
  // Called once after all the fields are set, so listeners do not see a half-applied change.
  CGlobalUserInfo::upPlayerInfo();
}
