// An IPv4 address and port for the client socket. Dotted text only: a host name yields
// the all-ones address, so callers resolve names first (resolveIPv4).
// The port is kept in network order inside the address record.
#pragma once

#include <string>

struct sockaddr;

class MLClientInetAddress {
 public:
  MLClientInetAddress();
  MLClientInetAddress(const char* ip, unsigned short port);

  void setIp(const char* ip);
  void setIp(unsigned int ip);  // network order, as in the address record
  void setPort(unsigned short port);
  std::string getIp() const;
  unsigned short getPort() const;
  std::string getHostAddress() const;  // "ip:port"
  int getLength() const { return 16; }
  // True when the address is something a connect can use (not 0 and not all ones).
  bool isUsable() const;
  // The address as the operating system's generic socket address.
  const sockaddr* toSockAddr() const;

  // The host's IPv4 address as dotted text (the system's name lookup for a stream
  // socket; of several addresses the last one); empty when the lookup fails.
  static std::string resolveIPv4(const std::string& host);

 private:
  // The IPv4 socket address record: family, port, address, 8 zero bytes.
  alignas(4) unsigned char record_[16];
};
