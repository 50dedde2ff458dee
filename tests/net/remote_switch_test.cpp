// The remote switch against local HTTPS servers with their own test authority: what
// each document does to adsSwitchedOff, and that every failure ends in "Break" within
// the request's time limit while the frames go on.

#include <chrono>

#include "engine/net/web_request.h"
#include "tests/ads/ads_fixture.h"
#include "tests/net/tls_server.h"

namespace tiptoe::test {
namespace {

constexpr size_t kCap = 4096;

class RemoteSwitch : public AdsFixture {
 protected:
  static void SetUpTestSuite() { server = new TlsTestServer(kCap + 1); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server->ok()) << "the local TLS server did not start";
    world.setService(&web);
  }

  /// Boots the manager with the switch at `url` and runs frames until the sequence
  /// has ended (10 s of real time at most, so a fault cannot hang the suite).
  /// @return the frames that ran while the request was out.
  int bootAndWait(const std::string& url) {
    settings.remoteSwitchUrl = url;
    boot();
    const uint64_t first = world.clock().frameCount();
    auto start = std::chrono::steady_clock::now();
    while (ended() == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) frame();
    EXPECT_EQ(ended(), 1) << "the switch sequence ended";
    return int(world.clock().frameCount() - first);
  }
  int ended() {
    int n = 0;
    for (const auto& e : events("switch")) n += e.contains("value") || e.contains("break");
    return n;
  }

  engine::net::WebClient web{{.connectTimeoutSeconds = 1.0f, .totalTimeoutSeconds = 2.0f, .maxBodyBytes = kCap,
                              .caFile = server ? server->caFile : ""}};
  static TlsTestServer* server;
};
TlsTestServer* RemoteSwitch::server = nullptr;

TEST_F(RemoteSwitch, OffSwitchesTheInterstitialsOffWhileBannersAndRewardedVideosStillShow) {
  bootAndWait(server->url("/off"));
  EXPECT_TRUE(ADSManager::adsSwitchedOff);
  EXPECT_EQ(logged("Started"), 1);
  EXPECT_EQ(logged("off"), 2) << "the response, before and after the decision";
  EXPECT_EQ(logged("Break"), 0);
  EXPECT_EQ(events("switch").back()["value"], true);

  // The manager itself never reads the flag: banners and the rewarded video go on.
  manager->HideBanner();
  manager->ShowBanner();
  EXPECT_TRUE(network.bannerVisible());
  manager->ShowRewardedVideo();
  frame();
  EXPECT_TRUE(network.fullScreenIsRewarded());
  EXPECT_EQ(network.loadRequests(kInterstitial), 1) << "every ad still loads";
}

TEST_F(RemoteSwitch, ARedirectToAnotherHttpsAddressIsFollowed) {
  bootAndWait(server->url("/to-https"));
  EXPECT_TRUE(ADSManager::adsSwitchedOff);
}

struct Document {
  const char* path;
  bool before;    // the flag before the answer
  bool after;     // the flag after it
  bool breaks;    // ends in "Break"
  const char* name;
};

class RemoteSwitchDocument : public RemoteSwitch, public ::testing::WithParamInterface<Document> {};

TEST_P(RemoteSwitchDocument, SetsOrLeavesTheFlag) {
  const Document& d = GetParam();
  ADSManager::adsSwitchedOff = d.before;
  bootAndWait(server->url(d.path));
  EXPECT_EQ(ADSManager::adsSwitchedOff, d.after);
  EXPECT_EQ(logged("Break"), d.breaks ? 1 : 0);
  EXPECT_EQ(logged("Started"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteSwitchDocument,
    ::testing::Values(Document{"/Off", true, false, false, "CapitalOff"}, Document{"/OFF", true, false, false, "AllCaps"},
                      Document{"/off-newline", true, false, false, "OffWithALineEnd"},
                      Document{"/space-off", true, false, false, "OffAfterABlank"},
                      Document{"/on", true, false, false, "AnythingElse"},
                      Document{"/doctype-upper", false, false, true, "HtmlUpperCase"},
                      Document{"/doctype-lower", true, true, true, "HtmlLowerCaseKeepsTrue"},
                      Document{"/empty", false, false, true, "EmptyBody"},
                      Document{"/missing", false, false, true, "NotFoundPage"},
                      Document{"/big", false, false, true, "BodyOverTheCap"},
                      Document{"/big-chunked", false, false, true, "UnannouncedBodyOverTheCap"},
                      Document{"/to-http", false, false, true, "RedirectToPlainHttp"},
                      // "of" of an "off" cut short, an endless redirect, a server error
                      // whose page says "off": none switches anything.
                      Document{"/cut-short", false, false, true, "BodyCutShort"},
                      Document{"/loop", false, false, true, "RedirectLoop"},
                      Document{"/unavailable", false, false, true, "ServerErrorSayingOff"}),
    [](const ::testing::TestParamInfo<Document>& info) { return std::string(info.param.name); });

struct Failure {
  const char* name;
  std::string (*url)(const TlsTestServer&);
};

class RemoteSwitchFailure : public RemoteSwitch, public ::testing::WithParamInterface<Failure> {};

TEST_P(RemoteSwitchFailure, EndsInBreakWithinTheTimeLimitWhileTheFramesGoOn) {
  bootAndWait(GetParam().url(*server));
  EXPECT_FALSE(ADSManager::adsSwitchedOff);
  EXPECT_EQ(logged("Break"), 1);
  EXPECT_EQ(logged("request failed: ", false), 1) << "the reason is in the log";
  // The manager goes on with its own work whatever the switch does.
  frame();
  EXPECT_TRUE(network.bannerVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteSwitchFailure,
    ::testing::Values(
        Failure{"ServerThatNeverAnswers", [](const TlsTestServer& s) { return s.https(s.silent, "/off"); }},
        Failure{"BodyThatNeverComes", [](const TlsTestServer& s) { return s.url("/stall"); }},
        Failure{"CertificateFromAnotherAuthority", [](const TlsTestServer& s) { return s.https(s.other, "/off"); }},
        Failure{"PlainHttp", [](const TlsTestServer& s) { return "http://127.0.0.1:" + std::to_string(s.plain) + "/off"; }},
        Failure{"NoServer", [](const TlsTestServer& s) { return s.https(s.closed, "/off"); }}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST_F(RemoteSwitch, AServerThatNeverAnswersHoldsNoFrame) {
  const int frames = bootAndWait(server->https(server->silent, "/off"));
  // A second of connect limit at frames of microseconds: the frames ran on meanwhile.
  EXPECT_GT(frames, 100);
  // Game time still advances one fixed step per frame while the request is out.
  EXPECT_NEAR(world.time(), world.clock().frameCount() * kFrame, 1e-3);
}

TEST_F(RemoteSwitch, TheResponseIsLoggedOnlyUpToABoundedLengthAndOnOneLine) {
  bootAndWait(server->url("/long"));
  EXPECT_FALSE(ADSManager::adsSwitchedOff);
  std::string line = loggedStartingWith("aaaa");
  ASSERT_FALSE(line.empty());
  EXPECT_LE(line.size(), ADSManager::kLoggedResponseLength + 32);
  EXPECT_NE(line.find("(1016 bytes)"), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(RemoteSwitch, AnInterstitialAskedForBeforeTheAnswerIsShown) {
  settings.remoteSwitchUrl = server->https(server->silent, "/off");
  boot();
  frame();
  if (!ADSManager::adsSwitchedOff) manager->ShowSimpleAd();
  frame();
  EXPECT_EQ(network.fullScreenShowing(), kInterstitial);
  EXPECT_EQ(ended(), 0) << "the switch had not answered yet";
}

}  // namespace
}  // namespace tiptoe::test
