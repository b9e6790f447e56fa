// The server's settings, read from an XML file (default config/server.xml):
//   <server>
//     <login host= port= heartMs= heartMisses= maxConnections= cipherFile=
//            maxPerAddress= logonDeadlineMs= shedMargin= packetsPerTurn= acceptBackoffMs=
//            maxQueuedBytes=/>
//     <http port= publicHost= codeSeconds= tokenSeconds= maxCodes= maxTokens=
//           maxConnections= maxPerAddress= requestDeadlineMs= shedMargin= acceptBackoffMs=
//           headerLimit= bodyLimit= tlsCertificate= tlsKey=/>
//                                        (PEM files: both set, the services serve HTTPS)
//     <throttle slowAfter= delayMs= maxDelayMs= lockAfter= addressLockAfter= lockSeconds=
//               windowSeconds= registrations= registrationSeconds= maxTracked=/>
//     <oauth appid= secret=/>            the desktop WeChat stand-in's application
//     <channelQuery appid= appkey=/>     and its accepted <channel code=/> elements
//     <kind id= sort= name=/>            game kinds of the server list
//     <gameServer id= kind= sort= type= port= address= name= cellScore= tables=/>
//     <privateRoom voteSeconds= silenceAgrees= playCounts= cardCosts= absentReadySeconds=/>
//                                        private rooms of the game servers: the dismiss
//                                        vote's time, how silence counts when it runs
//                                        out, the deal counts a creator picks from (by
//                                        index) and the room cards each choice costs,
//                                        and the wait after which an absent player's
//                                        chair is ready for the next deal
//     <match server= id=/>
//     <shopItem type= price= cards= name= text=/>
//     <notice key= text=/>               published texts (stored at start)
//     <seed password=/>                  password of the fixture accounts (--seed)
//     <registration cards=/>             room cards a newly registered account starts with
//     <deals seed= wallFile=/>           reproducible deals: the shuffles' seed (absent:
//                                        from the kernel) and a wall text file every
//                                        deal is dealt from (tests; absent: shuffled)
//     <passwords iterations= workers=/>  PBKDF2 iterations of stored password hashes
//                                        (older ones are upgraded at a good logon) and
//                                        the threads that check logons off the loop
//                                        (0: half the cores, at most 4)
//               cacheSeconds= cacheEntries=
//                                        how long a credential that passed a full
//                                        check is remembered, and how many are
//                                        (the same password within that time skips
//                                        the key derivation; 0: never)
//     <log level=/>                      lowest level of the log lines written:
//                                        debug, info (default) or error
//   </server>
// Texts in the file are UTF-8. A missing file gives the defaults with an error line
// and false; a malformed one false. Ports on the command line override the file.
#pragma once

#include <string>
#include <vector>

namespace server {

struct GameKindSetting {
  int id = 0;
  int sort = 0;
  std::string name;
};

struct GameServerSetting {
  int id = 0;
  int kind = 0;
  int sort = 0;
  int type = 0;
  int port = 0;
  long long cellScore = 0;
  int tables = 16;  // tables of four chairs in this game server
  std::string address;
  std::string name;
};

struct PrivateRoomSetting {
  int voteSeconds = 120;
  bool silenceAgrees = true;
  // Between two deals of a started room, a chair whose player is offline counts as
  // ready this long after the deal ended or the player left, whichever came later.
  int absentReadySeconds = 30;
  std::vector<int> playCounts{8, 16};
  std::vector<int> cardCosts{1, 2};  // entry i is charged for play count i
};

struct MatchSetting {
  int server = 0;
  unsigned int id = 0;
};

struct ShopItemSetting {
  int type = 0;
  int price = 0;  // in the smallest currency unit, as order reports carry it
  int cards = 0;
  std::string name;
  std::string text;
};

struct NoticeSetting {
  std::string key;
  std::string text;
};

// Admission of one listener: the connection cap, the quota per address, the deadline
// (login: to log on; HTTP: to finish a request), the free slots kept by shedding
// connections that have not logged on, and the pause after accept runs out of
// descriptors.
struct AdmissionSetting {
  int maxConnections = 1024;
  int maxPerAddress = 16;
  int deadlineMs = 30000;
  int shedMargin = 16;
  int acceptBackoffMs = 100;
};

// Failed logons of an account from one address are answered later and later, then
// locked for that address only; an address that fails across many accounts is locked
// as a whole. Registrations are limited per address and window.
struct ThrottleSetting {
  int slowAfter = 3;         // failures of (account, address) answered at once
  int delayMs = 500;         // added per failure beyond slowAfter
  int maxDelayMs = 4000;
  int lockAfter = 10;        // failures of (account, address) that lock it
  int addressLockAfter = 30; // failures of an address over all accounts that lock it
  int lockSeconds = 300;
  int windowSeconds = 900;   // failures older than this are forgotten
  int registrations = 20;    // registrations per address and window
  int registrationSeconds = 3600;
  int maxTracked = 65536;    // entries kept per table; the oldest go first
};

// How the game servers' deals are shuffled: from a fixed seed (each deal's own seed
// follows from it, the room number and the deal's index) or from the kernel; a wall
// file, when named, is dealt at every deal instead.
struct DealSetting {
  bool seeded = false;
  unsigned long long seed = 0;
  std::string wallFile;
};

struct PasswordSetting {
  int iterations = 100000;
  int workers = 0;
  // Credentials that passed a full check are remembered (a keyed digest, in memory
  // only) this long, at most this many; 0 remembers none.
  int cacheSeconds = 900;
  int cacheEntries = 65536;
};

struct ServerConfig {
  std::string loginHost = "127.0.0.1";
  int loginPort = 0;
  int heartMs = 10000;
  int heartMisses = 3;
  int maxConnections = 1024;
  std::string cipherFile = "config/cipher.json";
  AdmissionSetting loginAdmission;  // its maxConnections is maxConnections above
  int packetsPerTurn = 8;
  int maxQueuedBytes = 1024 * 1024;  // unsent bytes per connection
  ThrottleSetting throttle;

  int httpPort = 0;
  std::string publicHost = "127.0.0.1";
  int codeSeconds = 300;
  int tokenSeconds = 7200;
  int maxCodes = 4096;     // codes and tokens kept; the oldest are dropped first
  int maxTokens = 65536;
  AdmissionSetting httpAdmission{256, 32, 10000, 16, 100};
  int httpHeaderLimit = 16 * 1024;
  int httpBodyLimit = 64 * 1024;
  std::string httpTlsCertificate;
  std::string httpTlsKey;
  std::string oauthAppId;
  std::string oauthSecret;
  std::string channelAppId;
  std::string channelAppKey;
  std::vector<std::string> channels;

  std::vector<GameKindSetting> kinds;
  std::vector<GameServerSetting> gameServers;
  PrivateRoomSetting privateRoom;
  std::vector<MatchSetting> matches;
  std::vector<ShopItemSetting> shopItems;
  std::vector<NoticeSetting> notices;
  std::string seedPassword;
  long long newAccountCards = 0;
  DealSetting deals;
  PasswordSetting passwords;
  std::string logLevel = "info";

  bool loadFile(const std::string& path);
  bool loadText(const std::string& xml, const std::string& sourceName);
};

}  // namespace server
