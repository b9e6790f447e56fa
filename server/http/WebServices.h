// The web services on the HTTP port:
//   /connect/oauth2/authorize?appid=&user=[&nickname=&sex=]  the desktop host's stand-in
//       for the phone's WeChat SDK: a short-lived, single-use code for that user
//   /sns/oauth2/access_token?appid=&secret=&code=&grant_type=authorization_code
//   /sns/userinfo?access_token=&openid=                 the profile
//   /api/queryweixin?appid=&appkey=&channel=&u_weixin=  "16" refuses the channel code
//   /head/<key>/<size>                                   a generated PNG head image
// Tokens and codes are random, kept in memory, checked and expire; an unknown,
// expired or mismatched one gives a non-zero "errcode". They live in bounded tables
// (maxCodes, maxTokens: the oldest go first when full) whose expired entries are
// dropped from the front, so no request scans them all. Secrets are never logged.
#pragma once

#include <functional>
#include <string>

#include "server/core/ExpiringTable.h"
#include "server/core/ServerConfig.h"
#include "server/http/HttpMessage.h"

namespace server {

class WebServices {
 public:
  using Clock = std::function<long long()>;  // seconds

  WebServices(const ServerConfig& config, Clock clock);

  HttpResponse handle(const HttpRequest& request);
  // The base of head image addresses ("http://host:port/head/").
  void setHeadBase(const std::string& base) { headBase_ = base; }

 private:
  struct Identity {
    std::string openid;
    std::string unionid;
    std::string nickname;
    int sex = 1;
  };
  struct Grant {
    std::string openid;
  };

  HttpResponse authorize(const HttpRequest& r);
  HttpResponse accessToken(const HttpRequest& r);
  HttpResponse userInfo(const HttpRequest& r);
  HttpResponse channelQuery(const HttpRequest& r) const;
  HttpResponse headImage(const HttpRequest& r) const;
  // The page an invitation links to ("/share", optionally "?room=NNNNNN").
  HttpResponse sharePage(const HttpRequest& r) const;
  void forgetExpired(long long now);
  const Identity* identity(const std::string& openid, long long now);

  const ServerConfig& config_;
  Clock clock_;
  std::string headBase_;
  ExpiringTable<Identity> identities_;  // by openid, kept as long as a refresh token
  ExpiringTable<Grant> codes_;
  ExpiringTable<Grant> tokens_;
  ExpiringTable<Grant> refreshTokens_;
};

}  // namespace server
