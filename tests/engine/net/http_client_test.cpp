/*
 * Runs the HTTP client against a responder on the local machine. A test registers a route, sends a
 * request through the shared client, then steps until the callback has filled an Answer. Callbacks
 * never run inside send but later, on the thread that steps the frames. The Answer objects are
 * locals written to by reference, so they have to stay alive until their requests are finished.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/director.h"
#include "http_answer.h"
#include "http_responder.h"

namespace {

using httptest::Answer;
using httptest::makeRequest;

// Each test gets its own responder, so routes and recorded requests don't carry over, while the
// client is reached through a shared instance.
class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() { engine::Director::resetForTests(); }
  HttpResponder responder;
};

TEST_F(HttpClientTest, GetAnswersOnTheMainThread) {
  responder.route("/hello", {200, "text/plain", "hi there"});
  Answer answer;
  engine::HttpClient::getInstance()->send(makeRequest(responder.url("/hello?x=1"), answer));
  EXPECT_FALSE(answer.done);  // never inside send
  ASSERT_TRUE(stepUntil([&] { return answer.done; }));
  EXPECT_TRUE(answer.succeed);
  EXPECT_EQ(answer.code, 200);
  EXPECT_EQ(answer.body, "hi there");
  EXPECT_EQ(answer.thread, std::this_thread::get_id());
  ASSERT_EQ(responder.seen().size(), 1u);
  EXPECT_EQ(responder.seen()[0].method, "GET");
  // The route was registered without a query and still matches; the recorded target keeps "?x=1".
  EXPECT_EQ(responder.seen()[0].target, "/hello?x=1");
}

TEST_F(HttpClientTest, PostCarriesItsBody) {
  responder.route("/echo", {200, "application/json", "{}"});
  Answer answer;
  auto* request = makeRequest(responder.url("/echo"), answer);
  request->setRequestType(engine::HttpRequest::Type::POST);
  // The length is passed separately: "a=1&b=2" is 7 bytes.
  request->setRequestData("a=1&b=2", 7);
  engine::HttpClient::getInstance()->send(request);
  ASSERT_TRUE(stepUntil([&] { return answer.done; }));
  EXPECT_TRUE(answer.succeed);
  EXPECT_EQ(responder.seen()[0].method, "POST");
  EXPECT_EQ(responder.seen()[0].body, "a=1&b=2");
}

TEST_F(HttpClientTest, FailuresCarryCodeAndErrorText) {
  responder.route("/boom", {500, "text/plain", "sorry"});
  Answer status, refused, scheme;
  engine::HttpClient::getInstance()->send(makeRequest(responder.url("/boom"), status));
  // A responder that lives only for the block supplies a port that was just in use and now has no
  // listener, so connecting to it is refused.
  int closedPort;
  {
    HttpResponder gone;
    closedPort = gone.port();
  }
  engine::HttpClient::getInstance()->send(makeRequest("http://127.0.0.1:" + std::to_string(closedPort) + "/", refused));
  engine::HttpClient::getInstance()->send(makeRequest("file:///etc/hostname", scheme));
  // The three requests may finish in any order, so nothing is checked before all have answered.
  ASSERT_TRUE(stepUntil([&] { return status.done && refused.done && scheme.done; }));
  EXPECT_FALSE(status.succeed);
  EXPECT_EQ(status.code, 500);
  // A reply with an error status keeps its code and gets a text built from it, whereas a refused
  // connection has code 0 and only the error text to explain it.
  EXPECT_EQ(status.error, "HTTP status 500");
  EXPECT_FALSE(refused.succeed);
  EXPECT_EQ(refused.code, 0);
  EXPECT_FALSE(refused.error.empty());
  EXPECT_FALSE(scheme.succeed);  // only http and https
  EXPECT_TRUE(scheme.body.empty());
}

// Found in review: a new client often takes the address of the destroyed one, and
// answers were matched by address, so the old client's answer reached its callback.
TEST_F(HttpClientTest, AnswerOfADestroyedClientIsDroppedEvenAtTheSameAddress) {
  responder.route("/late", {200, "text/plain", "late"});
  Answer answer;
  engine::HttpClient* old = engine::HttpClient::getInstance();
  old->send(makeRequest(responder.url("/late"), answer));
  // Waiting for the responder to see the request, not for the answer, makes sure the old client is
  // destroyed with a request already sent.
  ASSERT_TRUE(stepUntil([&] { return !responder.seen().empty(); }, 0.0f));
  engine::HttpClient::destroyInstance();  // joins the worker: its answer is queued
  engine::HttpClient* fresh = engine::HttpClient::getInstance();
  // A few frames give a queued answer the chance to arrive; without them the check below would
  // pass trivially.
  for (int i = 0; i < 5; ++i) engine::Director::getInstance()->step(0.0f);
  EXPECT_FALSE(answer.done);
  // The new client has sent nothing, so the old request must not show up in its count either.
  EXPECT_EQ(fresh->requestsUnderWay(), 0);
}

TEST_F(HttpClientTest, DefaultTimeOuts) {
  EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), 30);
  EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForRead(), 60);
}

}  // namespace
