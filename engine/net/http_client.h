// The HTTP client: one instance; send() hands a request to a small pool of worker
// threads, which run it with libcurl, and the answer reaches the request's callback
// on the main thread at the next frame (Scheduler::performFunctionInMainThread).
// GET and POST with a body; connect time-out 30 s, read time-out 60 s (no bytes for
// that long ends the transfer); HTTPS checked against the system's certificate
// authorities, or those of one PEM file (setCaFile; the host sets it from the
// "HttpsCaFile" setting): the server's certificate must be valid now and name the
// URL's host, else the answer fails with "server certificate refused: ...";
// only http and https URLs, redirects followed within those; answers larger than
// 32 MiB fail. The request is retained from send() until its callback has run.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_request.h"

namespace engine {

class HttpClient {
 public:
  static HttpClient* getInstance();
  // Stops the workers after the requests under way (their answers are dropped).
  static void destroyInstance();

  void send(HttpRequest* request);
  void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
  int getTimeoutForConnect() const { return connectTimeout_; }
  void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
  int getTimeoutForRead() const { return readTimeout_; }
  // Empty: the system's authorities. Applies to requests sent afterwards.
  void setCaFile(const std::string& file) { caFile_ = file; }
  const std::string& getCaFile() const { return caFile_; }
  // Requests sent whose callbacks have not run yet (main thread).
  int requestsUnderWay() const { return underWay_; }

  static const size_t kMaxBodyBytes = 32u << 20;
  static const int kWorkers = 4;

 private:
  struct Job;
  HttpClient();
  ~HttpClient();
  void workerLoop();
  void startWorkers();

  int connectTimeout_ = 30;
  int readTimeout_ = 60;
  std::string caFile_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job*> jobs_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
  int underWay_ = 0;
  unsigned generation_ = 0;  // this instance's number, so answers of a destroyed one are told apart
};

}  // namespace engine
