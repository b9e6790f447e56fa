// What an HTTP request's answer delivered to a test: whether it came, succeeded, its
// status, error text and body, and the thread the callback ran on.
#pragma once

#include <string>
#include <thread>

#include "engine/net/http_client.h"

namespace httptest {

struct Answer {
  bool done = false;
  bool succeed = false;
  long code = -1;
  std::string error, body;
  std::thread::id thread;
};

// A GET of url whose answer is written into answer (which must outlive the request).
inline engine::HttpRequest* makeRequest(const std::string& url, Answer& answer) {
  auto* request = engine::HttpRequest::create();
  request->setUrl(url);
  request->setResponseCallback([&answer](engine::HttpClient*, engine::HttpResponse* response) {
    answer.done = true;
    answer.succeed = response->isSucceed();
    answer.code = response->getResponseCode();
    answer.error = response->getErrorBuffer();
    answer.body.assign(response->body().begin(), response->body().end());
    answer.thread = std::this_thread::get_id();
  });
  return request;
}

}  // namespace httptest
