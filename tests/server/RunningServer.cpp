#include "tests/server/RunningServer.h"

#include <cstring>
#include <future>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"
#include "GameLib/Platform/PFDefine/msg/CMD_ServerList.h"
#include "server/core/GbkText.h"

namespace servertest {

server::ServerConfig testConfig() {
  server::ServerConfig config;
  config.loadFile("config/server.xml");
  config.heartMs = 60000;
  // Every test client comes from 127.0.0.1: the per-address limits are the admission
  // tests' business, which set them themselves.
  config.loginAdmission.maxPerAddress = 1000;
  config.httpAdmission.maxPerAddress = 1000;
  config.throttle.registrations = 1000;
  // A light hash strength: at the shipped one every logon costs tens of milliseconds of
  // CPU, which slows the suite and, on a loaded machine, the one-second logon checks.
  // The hashing tests and the benches set the strength they measure.
  config.passwords.iterations = 1000;
  return config;
}

const CipherConstants& testCipher() {
  static CipherConstants constants = [] {
    CipherConstants c;
    std::string error;
    CipherConstants::fromFile("config/cipher.json", c, error);
    return c;
  }();
  return constants;
}

bool RunningServer::start(const server::ServerConfig& config, const std::string& dbPath, bool seed) {
  server::ServerOptions options;
  options.loginPort = 0;
  options.httpPort = 0;
  options.gamePort = 0;
  options.dbPath = dbPath;
  options.seed = seed;
  options.quickTables = quickTables;
  if (!app_.start(options, config)) return false;
  app_.context().clock = [this] { return clockSeconds.load(); };
  thread_ = std::thread([this] { app_.run(); });
  return true;
}

void RunningServer::onLoop(const std::function<void(server::ServerApp& app)>& fn) {
  std::promise<void> done;
  app_.loop().post([this, &fn, &done] {
    fn(app_);
    done.set_value();
  });
  done.get_future().wait();
}

void RunningServer::stop() {
  app_.stop();
  // The joinable check allows a second call, as when a test stops the server and the destructor
  // stops it again.
  if (thread_.joinable()) thread_.join();
}

bool logonOrRegister(TestClient& client, const std::string& account, const std::string& password,
                     const std::string& nickname, LoggedOn& out, int timeoutMs) {
  CMD_GP_LogonAccounts logon;
  std::memset(&logon, 0, sizeof(logon));
  logon.dwPlazaVersion = 2000;
  wire::copyTextField(logon.szAccounts, account, wire::TextEncoding::Utf8);
  wire::copyTextField(logon.szPassword, password, wire::TextEncoding::Utf8);
  logon.wLogonKind = 3;
  if (!client.sendRecord(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, logon)) return false;
  ReceivedPacket p;
  if (!client.receive(p, timeoutMs)) return false;
  if (p.wSubCmdID == SUB_GP_LOGON_FAILURE) {
    if (replyCode(p) != LOGON_RESULT_UNKNOWN_ACCOUNT) return false;
    CMD_GP_RegisterAccounts reg;
    std::memset(&reg, 0, sizeof(reg));
    reg.dwPlazaVersion = 2000;
    wire::copyTextField(reg.szAccounts, account, wire::TextEncoding::Utf8);
    wire::copyTextField(reg.szPassword, password, wire::TextEncoding::Utf8);
    wire::copyTextField(reg.szNickName, nickname, wire::TextEncoding::Utf8);
    reg.cbRegisterKind = 3;
    if (!client.sendRecord(MDM_GP_LOGON, SUB_GP_REGISTER_ACCOUNTS, reg) || !client.receive(p, timeoutMs)) return false;
  }
  if (p.wMainCmdID != MDM_GP_LOGON || p.wSubCmdID != SUB_GP_LOGON_SUCCESS || p.payload.size() < sizeof(CMD_GP_LogonSuccess))
    return false;
  CMD_GP_LogonSuccess success;
  std::memcpy(&success, p.payload.data(), sizeof(success));
  out.userId = success.dwUserID;
  out.roomCards = success.lUserInsure;
  while (client.receive(p, timeoutMs)) {
    if (p.wMainCmdID == MDM_GP_LOGON && p.wSubCmdID == SUB_GP_LOGON_FINISH) return true;
  }
  return false;
}

}  // namespace servertest
