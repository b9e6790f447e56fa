// One HTTP transfer with libcurl, run on a worker thread: plain data in, plain data
// out (no engine objects), so it never touches reference counts off the main thread.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct TransferRequest {
  std::string url;
  bool post = false;
  std::vector<char> body;
  std::vector<std::string> headers;
  int connectTimeout = 30;
  int readTimeout = 60;
  size_t maxBodyBytes = 0;
  std::string caFile;  // PEM file of the certificate authorities HTTPS trusts; empty: the system's
};

struct TransferResult {
  bool succeed = false;
  long code = 0;
  std::string error;
  std::vector<char> body;
};

// The library's one-time set-up (TLS among it). Called on the main thread before the
// first worker starts: the set-up is not thread-safe, and one still running on a worker
// when the process exits crashes in the TLS library's exit handlers.
void initTransfers();

TransferResult runTransfer(const TransferRequest& request);

}  // namespace engine
