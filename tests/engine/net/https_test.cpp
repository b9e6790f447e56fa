// The client's web requests over HTTPS against the reference HTTP services serving TLS
// with certificates from a test authority made at test time: a certificate the
// configured authority signed for the URL's host passes; a self-signed one, an expired
// one and one for another host are refused with a clear error. Also the server's side:
// a connection that never completes its handshake is closed at the request deadline,
// and plain HTTP to the TLS port is not answered as if it were a request.
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/director.h"
#include "engine/net/http_client.h"
#include "server/http/HttpServer.h"
#include "server/net/EventLoop.h"
#include "tests/engine/net/http_answer.h"
#include "tests/server/RunningServer.h"
#include "tests/support/test_ca.h"

namespace {

using testsupport::TestCa;

using httptest::Answer;

class HttpsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ca = new TestCa(); }
  static void TearDownTestSuite() {
    delete ca;
    ca = nullptr;
  }
  HttpsTest() { engine::Director::resetForTests(); }
  ~HttpsTest() override { engine::HttpClient::getInstance()->setCaFile(""); }

  // The HTTP services' server answering every request with "secure hello", over TLS
  // with the given certificate.
  bool serve(const TestCa::Issued& issued, int deadlineMs = 10000) {
    server::HttpLimits limits;
    limits.requestDeadlineMs = deadlineMs;
    https = std::make_unique<server::HttpServer>(
        loop, [](const server::HttpRequest&) { return server::HttpResponse::text(200, "secure hello"); }, limits);
    std::string error;
    if (!https->useTls(issued.certificate, issued.key, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    return https->start("127.0.0.1", 0);
  }
  std::string url(const std::string& host = "127.0.0.1") const {
    return "https://" + host + ":" + std::to_string(https->port()) + "/hello";
  }
  // Sends a GET trusting the test authority; runs the server's loop and the frames
  // until the answer came (a bound only ends a failing test).
  Answer fetch(const std::string& target) {
    Answer answer;
    engine::HttpRequest* request = httptest::makeRequest(target, answer);
    engine::HttpClient::getInstance()->setCaFile(ca->caFile());
    engine::HttpClient::getInstance()->send(request);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!answer.done && std::chrono::steady_clock::now() < bound) {
      loop.runFor(std::chrono::milliseconds(2));
      engine::Director::getInstance()->step(0.0f);
    }
    return answer;
  }

  static TestCa* ca;
  server::EventLoop loop;
  std::unique_ptr<server::HttpServer> https;
};

TestCa* HttpsTest::ca = nullptr;

TEST_F(HttpsTest, CertificateOfTheConfiguredAuthorityForTheRightHostPasses) {
  ASSERT_TRUE(ca->ok());
  ASSERT_TRUE(serve(ca->issue("right", "IP:127.0.0.1,DNS:localhost")));
  EXPECT_TRUE(https->servesTls());
  Answer answer = fetch(url());
  ASSERT_TRUE(answer.done);
  EXPECT_TRUE(answer.succeed) << answer.error;
  EXPECT_EQ(answer.code, 200);
  EXPECT_EQ(answer.body, "secure hello") << answer.error << " size " << answer.body.size();
}

struct Refusal {
  const char* name;
  int kind;  // 0 self-signed, 1 expired, 2 another host
  const char* words;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class HttpsRefusalTest : public HttpsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(HttpsRefusalTest, IsRefusedWithAClearError) {
  ASSERT_TRUE(ca->ok());
  const Refusal r = GetParam();
  TestCa::Issued issued = r.kind == 0   ? ca->selfSigned("self", "IP:127.0.0.1")
                          : r.kind == 1 ? ca->issue("expired", "IP:127.0.0.1", -1)
                                        : ca->issue("elsewhere", "DNS:elsewhere.example,IP:10.9.8.7");
  ASSERT_TRUE(serve(issued));
  Answer answer = fetch(url());
  ASSERT_TRUE(answer.done);
  EXPECT_FALSE(answer.succeed);
  EXPECT_EQ(answer.code, 0);
  EXPECT_TRUE(answer.body.empty());
  EXPECT_EQ(answer.error.rfind("server certificate refused: ", 0), 0u) << answer.error;
  EXPECT_NE(answer.error.find(r.words), std::string::npos) << answer.error;
}

INSTANTIATE_TEST_SUITE_P(Certificates, HttpsRefusalTest,
                         ::testing::Values(Refusal{"SelfSigned", 0, "self-signed"}, Refusal{"Expired", 1, "expired"},
                                           Refusal{"AnotherHost", 2, "127.0.0.1"}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(HttpsTest, HolderThatNeverShakesHandsIsClosedAtTheDeadline) {
  ASSERT_TRUE(ca->ok());
  ASSERT_TRUE(serve(ca->issue("holder", "IP:127.0.0.1"), 300));
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket holder(io), plain(io);
  const boost::asio::ip::tcp::endpoint at(boost::asio::ip::make_address("127.0.0.1"), uint16_t(https->port()));
  holder.connect(at);
  plain.connect(at);
  const std::string request = "GET /hello HTTP/1.1\r\nHost: x\r\n\r\n";
  boost::asio::write(plain, boost::asio::buffer(request));
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (https->stats().accepted < 2 && std::chrono::steady_clock::now() < bound)
    loop.runFor(std::chrono::milliseconds(5));
  while (https->connectionCount() > 0 && std::chrono::steady_clock::now() < bound)
    loop.runFor(std::chrono::milliseconds(20));
  EXPECT_EQ(https->stats().accepted, 2u);
  EXPECT_EQ(https->connectionCount(), 0u);
  EXPECT_GE(https->stats().timedOut, 1u);
  // Plain text to the TLS port got no HTTP answer.
  if (https->stats().accepted == 2 && https->connectionCount() == 0) {  // closed: the read cannot block
    std::string got(64, '\0');
    boost::system::error_code ec;
    size_t n = plain.read_some(boost::asio::buffer(got), ec);
    EXPECT_EQ(std::string(got.data(), n).find("HTTP/1.1 200"), std::string::npos);
  }
  // A right request still passes afterwards.
  Answer answer = fetch(url());
  EXPECT_TRUE(answer.succeed) << answer.error;
}

TEST_F(HttpsTest, ServerProgramServesItsWebServicesOverHttpsWhenConfigured) {
  ASSERT_TRUE(ca->ok());
  TestCa::Issued issued = ca->issue("program", "IP:127.0.0.1");
  server::ServerConfig config = servertest::testConfig();
  config.httpTlsCertificate = issued.certificate;
  config.httpTlsKey = issued.key;
  servertest::RunningServer program;
  ASSERT_TRUE(program.start(config));
  Answer answer = fetch("https://127.0.0.1:" + std::to_string(program.httpPort()) + "/no-such-page");
  ASSERT_TRUE(answer.done);
  EXPECT_EQ(answer.code, 404) << answer.error;  // answered over TLS, by the services
  config.httpTlsKey = "/nonexistent/key.pem";
  servertest::RunningServer misconfigured;
  EXPECT_FALSE(misconfigured.start(config));
}

TEST_F(HttpsTest, UnusableCertificateFilesAreNamed) {
  server::HttpServer unstarted(loop, [](const server::HttpRequest&) { return server::HttpResponse::text(200, ""); });
  std::string error;
  EXPECT_FALSE(unstarted.useTls("/nonexistent/cert.pem", "/nonexistent/key.pem", error));
  EXPECT_NE(error.find("/nonexistent/cert.pem"), std::string::npos) << error;
  EXPECT_FALSE(unstarted.servesTls());
}

}  // namespace
