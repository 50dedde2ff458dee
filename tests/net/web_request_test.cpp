// Web requests against local servers: https only (also after a redirect), the
// certificate checked, the body capped, both time limits, and a request dropped while
// it runs. Every failure is an empty text with a reason.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/web_request.h"
#include "tests/net/tls_server.h"

namespace tiptoe::test {
namespace {

using engine::net::WebClient;
using engine::net::WebClientDesc;
using engine::net::WebRequest;

constexpr size_t kCap = 4096;

class WebRequests : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new TlsTestServer(kCap + 1); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(server->ok()) << "the local TLS server did not start"; }

  WebClient client{WebClientDesc{.connectTimeoutSeconds = 1.0f, .totalTimeoutSeconds = 2.0f, .maxBodyBytes = kCap,
                                 .caFile = server ? server->caFile : ""}};

  /// Waits for the worker as a sequence would, in short sleeps standing for frames;
  /// gives up (a failure) after `limit` seconds so a fault cannot hang the suite.
  static int waitFrames(const WebRequest& r, double limit = 10) {
    int frames = 0;
    auto start = std::chrono::steady_clock::now();
    while (!r.isDone() && std::chrono::steady_clock::now() - start < std::chrono::duration<double>(limit)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ++frames;
    }
    EXPECT_TRUE(r.isDone());
    return frames;
  }

  static TlsTestServer* server;
};
TlsTestServer* WebRequests::server = nullptr;

TEST_F(WebRequests, AnHttpsDocumentFromATrustedServerArrives) {
  WebRequest r = client.get(server->url("/off"));
  waitFrames(r);
  EXPECT_EQ(r.text(), "off");
  EXPECT_EQ(r.status(), 200);
  EXPECT_EQ(r.error(), "");
}

TEST_F(WebRequests, ARedirectToAnotherHttpsAddressIsFollowed) {
  WebRequest r = client.get(server->url("/to-https"));
  waitFrames(r);
  EXPECT_EQ(r.text(), "off");
}

struct Refused {
  const char* name;
  std::string (*url)(const TlsTestServer&);
  const char* reason;  // part of error()
};

class WebRequestRefused : public WebRequests, public ::testing::WithParamInterface<Refused> {};

TEST_P(WebRequestRefused, EndsEmptyWithAReason) {
  const Refused& c = GetParam();
  WebRequest r = client.get(c.url(*server));
  const int frames = waitFrames(r);
  EXPECT_EQ(r.text(), "") << c.name;
  EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.name << ": " << r.error();
  (void)frames;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebRequestRefused,
    ::testing::Values(
        Refused{"PlainHttp", [](const TlsTestServer& s) { return "http://127.0.0.1:" + std::to_string(s.plain) + "/off"; },
                "only https"},
        Refused{"AnotherScheme", [](const TlsTestServer&) { return std::string("file:///etc/hostname"); }, "only https"},
        Refused{"CertificateFromAnotherAuthority", [](const TlsTestServer& s) { return s.https(s.other, "/off"); },
                "certificate"},
        Refused{"WrongHostName",
                [](const TlsTestServer& s) { return "https://127.0.0.2:" + std::to_string(s.good) + "/off"; }, ""},
        Refused{"RedirectToPlainHttp", [](const TlsTestServer& s) { return s.url("/to-http"); }, "Protocol"},
        Refused{"NotFound", [](const TlsTestServer& s) { return s.url("/missing"); }, "404"},
        Refused{"BodyOverTheCap", [](const TlsTestServer& s) { return s.url("/big"); }, "size"},
        Refused{"UnannouncedBodyOverTheCap", [](const TlsTestServer& s) { return s.url("/big-chunked"); },
                "larger than 4096 bytes"},
        Refused{"ServerThatNeverAnswers", [](const TlsTestServer& s) { return s.https(s.silent, "/off"); }, "timeout"},
        Refused{"BodyThatNeverComes", [](const TlsTestServer& s) { return s.url("/stall"); }, "timed out"},
        Refused{"NoServer", [](const TlsTestServer& s) { return s.https(s.closed, "/off"); }, "onnect"},
        // The connection dropped part way through the body: what came is not kept.
        Refused{"BodyCutShort", [](const TlsTestServer& s) { return s.url("/cut-short"); }, ""},
        Refused{"RedirectLoop", [](const TlsTestServer& s) { return s.url("/loop"); }, "edirect"},
        Refused{"ServerError", [](const TlsTestServer& s) { return s.url("/unavailable"); }, "503"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST_F(WebRequests, TheMainThreadGoesOnWhileTheServerSaysNothing) {
  WebRequest r = client.get(server->https(server->silent, "/off"));
  // Asked at once, the answer is "not yet": the call did not wait for the network.
  EXPECT_FALSE(r.isDone());
  EXPECT_EQ(r.text(), "");
  const int frames = waitFrames(r);
  EXPECT_GT(frames, 10) << "many frames passed while the request ran";
  EXPECT_EQ(r.text(), "");
}

TEST_F(WebRequests, ARequestDroppedWhileRunningEndsItsWorker) {
  {
    WebRequest r = client.get(server->https(server->silent, "/off"));
    EXPECT_EQ(client.workerCount(), 1);
  }  // released: the transfer is told to stop
  auto start = std::chrono::steady_clock::now();
  WebRequest next;
  while (client.workerCount() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    next = client.get("http://not-fetched");  // joins the finished workers; this one fails at once
  }
  EXPECT_EQ(client.workerCount(), 0);
  EXPECT_TRUE(next.isDone());
  EXPECT_EQ(next.text(), "");
}

TEST_F(WebRequests, AnEmptyRequestIsDoneAndEmpty) {
  WebRequest none;
  EXPECT_TRUE(none.isDone());
  EXPECT_EQ(none.text(), "");
  EXPECT_FALSE(none.error().empty());
}

}  // namespace
}  // namespace tiptoe::test
