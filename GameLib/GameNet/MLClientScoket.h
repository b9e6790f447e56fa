// The operating-system socket of the client: one non-blocking IPv4 TCP stream with
// TCP_NODELAY. This file is the only one of the client socket that talks to the
// system. Readiness checks take a wait in microseconds; the per-frame poll passes 0
// so a frame never stalls.
#pragma once

#include "GameLib/GameNet/MLClientInetAddress.h"

class MLClientScoket {
 public:
  enum ConnectState { kNoSocket = 0, kConnected = 1, kConnecting = 2, kFailed = 4 };
  enum IoResult { kWouldBlock = -2 };  // ccRead/ccWrite: nothing now, try again later

  MLClientScoket() = default;
  ~MLClientScoket();
  MLClientScoket(const MLClientScoket&) = delete;
  MLClientScoket& operator=(const MLClientScoket&) = delete;

  bool ccInit();
  bool ccConnect();
  // kNoSocket, kConnected, kConnecting or kFailed; waits up to waitMicros.
  int ccIsConnected(int waitMicros = 0);
  // Readable (read true) or writable (read false) within the wait.
  bool ccIsSocketVaild(bool read, int waitMicros);
  // One receive / send; -1 on failure or without a socket, 0 for an orderly close
  // (read), kWouldBlock when the system has nothing or no room right now.
  int ccRead(char* buffer, int size);
  int ccWrite(const char* data, int size);
  void ccClose();
  void ccDisconnect();
  void setInetAddress(const MLClientInetAddress& address) { address_ = address; }
  const MLClientInetAddress& getInetAddress() const { return address_; }
  int descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  MLClientInetAddress address_;
};
