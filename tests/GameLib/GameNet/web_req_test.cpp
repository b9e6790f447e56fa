/*
 * Checks query building, the masking of log text and the request paths of the MCWebReq singleton.
 * The request tests send to a local responder and step the director until a callback has run. An
 * answer can arrive as text, as a parsed JSON document or as the raw response, and the tests pin
 * down which callbacks run when the request fails or the body is not JSON.
 */
#include "GameLib/GameNet/MCWebReq.h"

#include <gtest/gtest.h>

#include "GameLib/GameNet/WebLogText.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "tests/engine/net/http_responder.h"

namespace {

TEST(MCWebReqQuery, PairsAreJoinedWithAmpersands) {
  // No separator is added to an empty string or after a trailing question mark; otherwise an
  // ampersand comes first.
  const struct {
    std::string start, expected;
  } cases[] = {
      {"http://h/p?", "http://h/p?a=1&b=x"},
      {"", "a=1&b=x"},
      {"http://h/p?z=0", "http://h/p?z=0&a=1&b=x"},
  };
  for (const auto& c : cases) {
    std::string url = c.start;
    MCWebReq::pushValue(url, "a", 1);
    MCWebReq::pushValue(url, "b", "x");
    EXPECT_EQ(url, c.expected);
  }
  std::string raw;
  // Values are not percent-encoded, so the ampersand inside this one reads as a separator. A
  // caller with such text must encode it beforehand.
  MCWebReq::pushValue(raw, "t", std::string("a b&c"));
  EXPECT_EQ(raw, "t=a b&c");  // values go as they are
  MCWebReq::pushValue<int>(raw, "n", 42);
  MCWebReq::pushValue<const char*>(raw, "s", "v");
  EXPECT_EQ(raw, "t=a b&c&n=42&s=v");
}

// Found in review: a byte value (a BYTE field) went into the query as a raw character.
TEST(MCWebReqQuery, ByteAndWideIntegersAreDecimal) {
  std::string url;
  MCWebReq::pushValue(url, "kind", static_cast<unsigned char>(7));
  // This value does not fit in 32 bits, and the next exceeds a signed 32-bit integer: narrowed,
  // 4000000000 would come out as -294967296.
  MCWebReq::pushValue(url, "score", -5000000000LL);
  MCWebReq::pushValue(url, "id", 4000000000u);
  EXPECT_EQ(url, "kind=7&score=-5000000000&id=4000000000");
}

TEST(MCWebReqLog, SecretsAreHidden) {
  // Masking goes by key and covers query pairs as well as JSON strings. The key must match as a
  // whole: code is hidden here, while errcode below stays readable.
  EXPECT_EQ(webLogText("http://h/oauth?appid=wx1&secret=abc&code=9"), "http://h/oauth?appid=wx1&secret=***&code=***");
  EXPECT_EQ(webLogText(R"({"errcode": "40001"})"), R"({"errcode": "40001"})");
  EXPECT_EQ(webLogText(R"({"access_token": "T0K", "openid":"o1"})"), R"({"access_token": "***", "openid":"o1"})");
  EXPECT_EQ(webLogText("plain text"), "plain text");
}

// The destructor steps until no request is under way, so that none is still running when the next
// test resets the director.
class MCWebReqTest : public ::testing::Test {
 protected:
  MCWebReqTest() { engine::Director::resetForTests(); }
  ~MCWebReqTest() override { stepUntil([] { return engine::HttpClient::getInstance()->requestsUnderWay() == 0; }); }
  HttpResponder responder;
  engine::LogCapture capture;
};

TEST_F(MCWebReqTest, TextAnswerAndPostBody) {
  responder.route("/text", {200, "text/plain", "hello"});
  // The marker separates a callback that has not run from one that delivered empty text.
  std::string got = "unset";
  MCWebReq::instance().sendRequestStr(responder.url("/text"), [&](std::string text) { got = text; }, "k=v");
  EXPECT_EQ(MCWebReq::instance().requestsUnderWay(), 1u);
  ASSERT_TRUE(stepUntil([&] { return got != "unset"; }));
  EXPECT_EQ(got, "hello");
  EXPECT_EQ(MCWebReq::instance().requestsUnderWay(), 0u);
  // Passing a body makes the request a POST; getFileEx, tested further down, sends a GET.
  EXPECT_EQ(responder.seen()[0].method, "POST");
  EXPECT_EQ(responder.seen()[0].body, "k=v");
  EXPECT_TRUE(capture.contains("web url:" + responder.url("/text")));
  EXPECT_TRUE(capture.contains("WebReq::getParseResData Sucess = hello"));
}

TEST_F(MCWebReqTest, JsonAnswerReachesTheDocumentCallback) {
  responder.route("/json", {200, "application/json", R"({"name":"kiv","count":3,"id":"7"})"});
  bool called = false;
  std::string name;
  // Starting at -1 makes the expected 0 meaningful: reading the string "7" as an integer yields 0,
  // not 7 and not an untouched variable.
  int count = -1, idAsInt = -1;
  MCWebReq::instance().sendRequestDocument(responder.url("/json"), [&](rapidjson::Document* doc) {
    called = true;
    name = MCWebReq::getDataValueStr(doc, "name");
    count = MCWebReq::getDataValueInt(doc, "count");
    idAsInt = MCWebReq::getDataValueInt(doc, "id");  // a string: 0
    // The text getter does not convert either: a number and a missing key both give an empty
    // string.
    EXPECT_EQ(MCWebReq::getDataValueStr(doc, "count"), "");
    EXPECT_EQ(MCWebReq::getDataValueStr(doc, "missing"), "");
  });
  ASSERT_TRUE(stepUntil([&] { return called; }));
  EXPECT_EQ(name, "kiv");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(idAsInt, 0);
}

TEST_F(MCWebReqTest, FailureGivesEmptyTextAndNoDocument) {
  responder.route("/fail", {500, "text/plain", "server trouble"});
  std::string got = "unset";
  bool documentCalled = false;
  MCWebReq::instance().sendRequestDocumentUrl(
      responder.url("/fail"), [&](rapidjson::Document*) { documentCalled = true; }, [&](std::string t) { got = t; }, "");
  ASSERT_TRUE(stepUntil([&] { return got != "unset"; }));
  // On an HTTP error the text callback still runs, with empty text instead of the server's body.
  // Callers can therefore rely on it to learn that the request is over.
  EXPECT_EQ(got, "");
  EXPECT_FALSE(documentCalled);
  EXPECT_TRUE(capture.contains("error:HTTP status 500, code:500"));
}

TEST_F(MCWebReqTest, NonJsonAnswerCallsNoDocumentCallback) {
  responder.route("/html", {200, "text/html", "<html>nope</html>"});
  std::string got;
  bool documentCalled = false;
  MCWebReq::instance().sendRequestDocumentUrl(
      responder.url("/html"), [&](rapidjson::Document*) { documentCalled = true; }, [&](std::string t) { got = t; }, "");
  // The text callback receives the body even though it does not parse as JSON; only the document
  // callback is left out.
  ASSERT_TRUE(stepUntil([&] { return !got.empty(); }));
  EXPECT_FALSE(documentCalled);
  EXPECT_TRUE(capture.contains("json parse error"));
}

TEST_F(MCWebReqTest, GetFileExGoesStraightToItsCallback) {
  responder.route("/file", {200, "application/octet-stream", "BYTES"});
  std::string body;
  engine::HttpRequest* request = MCWebReq::instance().getFileEx(
      responder.url("/file"), [&](engine::HttpClient*, engine::HttpResponse* r) { body.assign(r->body().begin(), r->body().end()); });
  ASSERT_NE(request, nullptr);
  // Requests made this way are not included in the singleton's count, so a zero there does not
  // mean that this download has finished.
  EXPECT_EQ(MCWebReq::instance().requestsUnderWay(), 0u);
  ASSERT_TRUE(stepUntil([&] { return !body.empty(); }));
  EXPECT_EQ(body, "BYTES");
  EXPECT_EQ(responder.seen()[0].method, "GET");
}

}  // namespace
