// Reply helpers shared by the login server's conversations: the operation success /
// failure records with a GBK text, a code-and-text record, stream messages, and the
// texts the server answers with (UTF-8 here, GBK on the wire).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/Packet.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/datastream.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameRecord.h"
#include "server/login/LoginConnection.h"

namespace server {

namespace texts {
inline const char* kUnknownAccount = "帐号不存在";
inline const char* kWrongPassword = "帐号或密码错误";
inline const char* kAccountExists = "帐号已存在";
inline const char* kBadAccount = "帐号名无效";
inline const char* kRegisterFailed = "注册失败，请稍后再试";
inline const char* kUnknownUser = "用户不存在";
inline const char* kModified = "资料修改成功";
inline const char* kTooLong = "资料过长";
inline const char* kAgentSet = "代理设置成功";
inline const char* kBadAgent = "代理等级无效";
inline const char* kNoRight = "没有赠送权限";
inline const char* kSold = "赠送成功";
inline const char* kNotEnough = "房卡不足";
inline const char* kBadTarget = "目标用户不存在";
inline const char* kBadCount = "数量无效";
inline const char* kTryLater = "操作失败，请稍后再试";
inline const char* kCredited = "充值成功";
inline const char* kAlreadyCredited = "订单已处理";
inline const char* kBadOrder = "订单无效";
inline const char* kNoNotice = "";
}  // namespace texts

// Main 3 sub 900 / 901: a 4-byte code, then the GBK text and its terminator.
bool sendOperateResult(LoginConnection& connection, uint16_t mainCmd, uint16_t subCmd, uint32_t code,
                       const std::string& utf8Text);
// Any record followed by a GBK text: fixed part bytes, then the text and its terminator.
bool sendWithText(LoginConnection& connection, uint16_t mainCmd, uint16_t subCmd, const void* fixed, size_t fixedSize,
                  const std::string& utf8Text);

template <class T>
bool sendStream(LoginConnection& connection, uint16_t mainCmd, uint16_t subCmd, T& message) {
  datastream stream;
  message.StreamValue(stream, true);
  return connection.send(mainCmd, subCmd, stream.data(), stream.size());
}

// Reads a stream message; false when the payload is not exactly one such message.
template <class T>
bool readStream(const std::vector<uint8_t>& payload, T& message) {
  datastream stream(payload.data(), payload.size());
  message.StreamValue(stream, false);
  return stream.empty();
}

// Reads a fixed record of exactly its size.
template <class T>
bool readFixed(const std::vector<uint8_t>& payload, T& record) {
  return wire::readRecord(payload.data(), static_cast<long long>(payload.size()), record, wire::RecordSize::Exact);
}

systemtime toSystemTime(long long seconds);

}  // namespace server
