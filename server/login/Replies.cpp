/*
 * Builds the replies that end in text, converting it from UTF-8 to GBK, and turns stored times
 * into the protocol's calendar form. The code-and-text reply is the general text reply with a
 * 4-byte head.
 */
#include "server/login/Replies.h"

#include <ctime>

#include "server/core/GbkText.h"

namespace server {

bool sendWithText(LoginConnection& connection, uint16_t mainCmd, uint16_t subCmd, const void* fixed, size_t fixedSize,
                  const std::string& utf8Text) {
  std::string gbk = utf8ToGbk(utf8Text);
  if (gbk.size() > 4000) gbk.resize(4000);
  std::vector<uint8_t> payload(static_cast<const uint8_t*>(fixed), static_cast<const uint8_t*>(fixed) + fixedSize);
  payload.insert(payload.end(), gbk.begin(), gbk.end());
  payload.push_back(0);
  return connection.send(mainCmd, subCmd, payload.data(), payload.size());
}

bool sendOperateResult(LoginConnection& connection, uint16_t mainCmd, uint16_t subCmd, uint32_t code,
                       const std::string& utf8Text) {
  // For an unknown account, the 4-byte code, ten GBK bytes and the terminator make a 15-byte
  // payload.
  uint8_t head[4];
  wire::writeU32(head, code);
  return sendWithText(connection, mainCmd, subCmd, head, sizeof(head), utf8Text);
}

systemtime toSystemTime(long long seconds) {
  time_t t = static_cast<time_t>(seconds);
  tm parts{};
  // Times are sent in UTC, whatever the host's time zone.
  gmtime_r(&t, &parts);
  systemtime out{};
  // tm counts years from 1900 and months from 0: 86400 seconds becomes 1970-01-02, weekday 5.
  out.wYear = word(parts.tm_year + 1900);
  out.wMonth = word(parts.tm_mon + 1);
  out.wDayOfWeek = word(parts.tm_wday);
  out.wDay = word(parts.tm_mday);
  out.wHour = word(parts.tm_hour);
  out.wMinute = word(parts.tm_min);
  out.wSecond = word(parts.tm_sec);
  return out;
}

}  // namespace server
