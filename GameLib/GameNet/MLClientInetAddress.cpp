/*
 * Keeps an IPv4 address and port inside one raw socket address record. The setters write straight
 * into the record, the getters turn its fields back into text or host order, and toSockAddr hands
 * the record itself to the system. Name lookup stands apart: resolveIPv4 turns a host name into
 * the dotted text that setIp takes.
 */
#include "GameLib/GameNet/MLClientInetAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>

namespace {

sockaddr_in& asIn(unsigned char* record) { return *reinterpret_cast<sockaddr_in*>(record); }
const sockaddr_in& asIn(const unsigned char* record) { return *reinterpret_cast<const sockaddr_in*>(record); }

}  // namespace

// The header reserves 16 raw bytes and getLength returns 16, so the casts in asIn need a system
// record of exactly this size.
static_assert(sizeof(sockaddr_in) == 16, "IPv4 socket address record is 16 bytes");

MLClientInetAddress::MLClientInetAddress() {
  std::memset(record_, 0, sizeof record_);
  asIn(record_).sin_family = AF_INET;
}

MLClientInetAddress::MLClientInetAddress(const char* ip, unsigned short port) : MLClientInetAddress() {
  setIp(ip);
  setPort(port);
}

void MLClientInetAddress::setIp(const char* ip) {
  in_addr address{};
  // inet_pton gives 1 only for well-formed dotted text; anything else, null included, ends as
  // INADDR_NONE, which isUsable rejects.
  if (ip && inet_pton(AF_INET, ip, &address) == 1) {
    asIn(record_).sin_addr = address;
  } else {
    asIn(record_).sin_addr.s_addr = INADDR_NONE;
  }
}

void MLClientInetAddress::setIp(unsigned int ip) { asIn(record_).sin_addr.s_addr = ip; }

// Port 8080 (0x1F90) is stored as the bytes 1F 90 on any machine.
void MLClientInetAddress::setPort(unsigned short port) { asIn(record_).sin_port = htons(port); }

std::string MLClientInetAddress::getIp() const {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &asIn(record_).sin_addr, text, sizeof text);
  return text;
}

unsigned short MLClientInetAddress::getPort() const { return ntohs(asIn(record_).sin_port); }

std::string MLClientInetAddress::getHostAddress() const {
  char text[64];
  std::snprintf(text, sizeof text, "%s:%u", getIp().c_str(), static_cast<unsigned>(getPort()));
  return text;
}

bool MLClientInetAddress::isUsable() const {
  in_addr_t a = asIn(record_).sin_addr.s_addr;
  return a != 0 && a != INADDR_NONE;
}

const sockaddr* MLClientInetAddress::toSockAddr() const { return reinterpret_cast<const sockaddr*>(record_); }

std::string MLClientInetAddress::resolveIPv4(const std::string& host) {
  if (host.empty()) return std::string();
  addrinfo hints;
  std::memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* answer = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &answer) != 0) return std::string();
  // Starts as zeros, so an answer without an IPv4 entry returns the empty text.
  char text[INET_ADDRSTRLEN] = {0};
  for (addrinfo* a = answer; a; a = a->ai_next) {
    if (a->ai_family != AF_INET || !a->ai_addr) continue;
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
  }
  freeaddrinfo(answer);
  return text;
}
