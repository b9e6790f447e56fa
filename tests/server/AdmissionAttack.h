// The attacks the admission tests run against a listener (login or game server),
// scaled down through the settings: connections that hold slots at the cap and never
// log on, a connection that sends half a header and stops, and one that answers every
// keep-alive but never logs on. Each wait is bounded by a number of turns of a
// bounded socket wait, so a server that never closes fails the test instead of hanging.
#pragma once

#include <memory>
#include <vector>

#include "server/core/ServerConfig.h"
#include "tests/server/TestClient.h"

namespace servertest {

// Slots of a listener scaled down for the cap attack, the free slots kept by shedding
// holders, and how many holders connect: at least kHolders - kSlots are closed.
constexpr int kSlots = 64;
constexpr int kShedMargin = 4;
constexpr int kHolders = 70;

// The test settings with kSlots connections and a shed margin of kShedMargin.
server::ServerConfig fewSlotsConfig();
// The test settings with a logon deadline of 200 ms and keep-alives every 30 ms that
// never count a peer as gone.
server::ServerConfig shortDeadlineConfig();

using Clients = std::vector<std::unique_ptr<TestClient>>;
// count connections from one loopback address, each checked as it connects.
Clients connectMany(int port, int count, const char* fromAddress);
// How many of them the server has closed by now.
int countClosed(Clients& clients);

// Sends three bytes of a packet header and nothing more.
bool sendHalfHeader(TestClient& client);
// Echoes the keep-alives the server sends until it closes the connection; false when
// it is still open after the turns.
bool echoKeepAlivesUntilClosed(TestClient& client, int turns = 100);

}  // namespace servertest
