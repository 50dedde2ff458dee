// The advertisement manager on the local ad network, driven to each outcome: start-up,
// "AdsRemoved", load retries, the show fallbacks, the banner and its fallback, and a
// second manager.

#include "tests/ads/ads_fixture.h"

namespace tiptoe::test {
namespace {

namespace ads = engine::ads;

using Ads = AdsFixture;

TEST_F(Ads, StartUpInitializesBothSdksAndLoadsEveryAd) {
  boot();
  EXPECT_EQ(network.gameId(), settings.gameId);
  EXPECT_EQ(network.sdkKey(), settings.mediationSdkKey);
  EXPECT_EQ(network.bannerPosition(), ads::BannerPosition::BottomLeft);
  // The mediation banner is left out of this list because it is created rather than counted as a
  // load; the check after the loop covers it.
  for (const std::string& name : {std::string(kInterstitial), std::string(kRewarded), std::string(kBanner),
                                  unit("interstitial"), unit("rewarded")})
    EXPECT_EQ(network.loadRequests(name), 1) << name;
  EXPECT_TRUE(network.mediationBannerExists(unit("banner")));
  // The requests were made during boot's single frame; their answers are checked after one more.
  frame();
  EXPECT_TRUE(network.initialized());
  EXPECT_EQ(logged("Loading Ad: Interstitial_Android"), 1);
  EXPECT_EQ(logged("Loading Ad: Rewarded_Android"), 1);
  // The banner shows as soon as it has loaded, wherever the player is.
  EXPECT_TRUE(network.bannerVisible());
  EXPECT_EQ(logged("Banner loaded"), 1);
}

TEST_F(Ads, TheManagerSurvivesSceneLoads) {
  boot();
  world.addScene("Other", [](World& w) { w.createObject("Thing"); });
  // Unlike boot's loadSceneNow, this load is given frames to take effect before anything is
  // checked.
  world.loadScene("Other");
  frame();
  frame();
  EXPECT_EQ(world.activeSceneName(), "Other");
  // "Other" creates nothing but "Thing", so the same pointer here means the first manager was
  // carried over, not built anew.
  EXPECT_EQ(ADSManager::instance, manager);
  EXPECT_NE(world.find("ADSManager"), nullptr);
}

TEST_F(Ads, WithAdsRemovedEverythingLoadsButNothingShowsOnRequest) {
  // Set before boot, so that the start-up itself already runs with the ads removed.
  setAdsRemoved(1);
  boot();
  for (const char* name : {kInterstitial, kRewarded, kBanner}) EXPECT_EQ(network.loadRequests(name), 1) << name;
  EXPECT_EQ(network.loadRequests(unit("interstitial")), 1);
  EXPECT_EQ(network.loadRequests(unit("rewarded")), 1);
  frames(2);
  EXPECT_TRUE(network.initialized());
  EXPECT_EQ(logged("Banner loaded"), 1) << "logged although not shown";
  EXPECT_FALSE(network.bannerVisible());

  manager->ShowSimpleAd();
  manager->ShowRewardedVideo();
  manager->ShowBanner();
  frames(3);
  EXPECT_EQ(network.showRequests(kInterstitial), 0);
  EXPECT_EQ(network.showRequests(kRewarded), 0);
  EXPECT_EQ(network.showRequests(kBanner), 0);
  EXPECT_TRUE(network.fullScreenShowing().empty());
  EXPECT_FALSE(network.bannerVisible());
  // One event for each of the three calls above: a request is traced even when "AdsRemoved" then
  // stops the show.
  EXPECT_EQ(events("ad_request").size(), 3u) << "the callers' requests are still traced";
}

TEST_F(Ads, WithAdsRemovedABannerErrorShowsNoMediationBannerAndHideStillHides) {
  // A count of -1 makes every banner load fail, which would normally bring up the mediation
  // banner.
  network.outcome("banner").failLoads = -1;
  setAdsRemoved(1);
  boot();
  frame();
  EXPECT_EQ(logged("Banner Error: no house ad to fill this request"), 1);
  EXPECT_FALSE(network.mediationBannerVisible(unit("banner")));
  // Not merely hidden: the fallback was never asked to show, so "AdsRemoved" is also respected
  // when the banner error is answered.
  EXPECT_EQ(network.showRequests(unit("banner")), 0);

  // HideBanner does not read "AdsRemoved": a banner shown before the purchase goes.
  setAdsRemoved(0);
  // The failed load still counts after the preference changes, so this call goes to the mediation
  // banner and not to the placement.
  manager->ShowBanner();
  EXPECT_TRUE(network.mediationBannerVisible(unit("banner")));
  setAdsRemoved(1);
  manager->HideBanner();
  EXPECT_FALSE(network.mediationBannerVisible(unit("banner")));
}

TEST_F(Ads, FailedInterstitialLoadsRetryAfterDoublingDelaysUpToAMinuteAndASuccessStartsOver) {
  network.outcome(kInterstitial).failLoads = 7;
  network.outcome(kInterstitial).loadError = ads::LoadError::NoFill;
  boot();
  // The delays add up to 190 s; the extra second leaves room for the eighth load to be answered.
  seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  std::vector<double> requested = times("ad_load", "placement", kInterstitial, "requested");
  std::vector<double> failed = times("ad_load", "placement", kInterstitial, "failed");
  ASSERT_EQ(failed.size(), 7u);
  // The first request plus one retry after each of the seven failures makes eight.
  ASSERT_EQ(requested.size(), 8u);
  // The delay is 2 to the power of the failure count, with the exponent held at 6: the first
  // failure gives 2 s, the sixth 64 s, and the seventh stays at 64 s.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  // Each delay runs from the failure, not from the request before it, so request i + 1 is compared
  // with failure i.
  for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(requested[i + 1] - failed[i], expected[i], 1e-3) << "retry " << i + 1;
  std::vector<nlohmann::json> retries = events("ad_retry");
  ASSERT_EQ(retries.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(retries[i]["loader"], "LoadPrimaryInterAd");
    EXPECT_EQ(retries[i]["delay"].get<double>(), expected[i]);
  }
  EXPECT_EQ(count("ad_load", "placement", kInterstitial, "loaded"), 1);
  EXPECT_EQ(manager->primaryInterstitialAttempts, 0);

  // Shown, loaded again, and that load fails: the count starts over at one (2 s).
  manager->ShowSimpleAd();
  frame();
  ASSERT_EQ(network.fullScreenShowing(), kInterstitial);
  // Set only once the ad is showing, so that the failure hits the reload that follows the close
  // and not the ad on screen.
  network.outcome(kInterstitial).failLoads = 1;
  // An interstitial refuses to close during its first five seconds, so the wait goes just past
  // them.
  seconds(5.1);
  ASSERT_TRUE(network.closeFullScreen());
  frames(2);
  EXPECT_EQ(manager->primaryInterstitialAttempts, 1);
  EXPECT_EQ(events("ad_retry").back()["delay"].get<double>(), 2.0);
}

TEST_F(Ads, TheMediationLoadersRetryOnTheirOwnCounters) {
  network.outcome("mediation-rewarded").failLoads = 2;
  network.outcome("mediation-interstitial").failLoads = -1;
  boot();
  // Failures fall at about 0, 2 and 6 s, and the next retry would be due at about 14 s. After 7 s
  // the rewarded loader has failed twice and loaded on its third request, while the interstitial
  // loader has failed three times.
  seconds(2 + 4 + 1);
  EXPECT_EQ(count("ad_load", "unit", unit("rewarded"), "requested"), 3);
  EXPECT_EQ(count("ad_load", "unit", unit("rewarded"), "loaded"), 1);
  EXPECT_EQ(manager->mediationRewardedAttempts, 0);
  EXPECT_EQ(manager->mediationInterstitialAttempts, 3);
  EXPECT_EQ(manager->primaryInterstitialAttempts, 0) << "each loader counts its own failures";
  // Mediation failures are answered without a log line.
  EXPECT_EQ(logged("Error loading Ad Unit: ", false), 0);
}

TEST_F(Ads, ARewardedLoadFailureLogsItsLineExactly) {
  network.outcome(kRewarded).failLoads = 1;
  network.outcome(kRewarded).loadError = ads::LoadError::NoFill;
  boot();
  frame();
  EXPECT_EQ(logged("Error loading Ad Unit: Rewarded_Android - NO_FILL - no house ad to fill this request"), 1);
  EXPECT_EQ(manager->primaryRewardedAttempts, 1);
  // The pending retry is found by the loader's name; the interstitial loader has nothing scheduled
  // because its own load succeeded.
  EXPECT_TRUE(manager->isInvoking("LoadPrimaryRewardAd"));
  EXPECT_FALSE(manager->isInvoking("LoadPrimaryInterAd"));
}

TEST_F(Ads, AFailedInitializationIsOnlyLoggedAndLoadsGoOnBeingRetried) {
  network.outcomes().failInitialization = true;
  boot();
  frame();
  EXPECT_EQ(logged("Advertising SDK initialization failed: INTERNAL_ERROR - the local ad network was told to fail"), 1);
  // No load outcome was set here: with initialization failed, the interstitial load fails too and
  // enters the usual retry cycle.
  EXPECT_EQ(manager->primaryInterstitialAttempts, 1);
  // Just past the first 2 s delay. The following retry would come 4 s after the second failure, so
  // exactly two requests are expected.
  seconds(2.1);
  EXPECT_EQ(network.loadRequests(kInterstitial), 2);
}

TEST_F(Ads, AShowIsAnsweredBetweenFramesAndStopsTheGameWhileItShows) {
  boot();
  frame();
  // A value other than full volume lets the checks below tell muting apart from a changed volume
  // setting.
  audio.setGlobalVolume(0.7f);
  world.setTimeScale(1);
  manager->ShowSimpleAd();
  EXPECT_TRUE(network.fullScreenShowing().empty()) << "nothing happens inside the call";
  EXPECT_EQ(logged("Showing Ad: Interstitial_Android"), 1);
  frame();
  ASSERT_EQ(network.fullScreenShowing(), kInterstitial);
  EXPECT_EQ(count("ad_show", "placement", kInterstitial, "started"), 1);

  // The game stands still and is silent; the time scale is the game's own business.
  const double before = world.time();
  // Frames keep running while the game time stands still, and the ad's countdown advances with
  // them: this second and the 4.1 s below together pass the five that are needed.
  seconds(1);
  EXPECT_EQ(world.time(), before);
  EXPECT_TRUE(world.clock().paused());
  EXPECT_TRUE(audio.muted());
  EXPECT_FLOAT_EQ(audio.globalVolume(), 0.7f);
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);

  EXPECT_FALSE(network.closeFullScreen()) << "the countdown is not over";
  seconds(4.1);
  // Goes through the ad's own close button, so the pointer path is covered as well as the
  // network's closeFullScreen.
  tap("AdClose");
  EXPECT_TRUE(network.fullScreenShowing().empty());
  EXPECT_FALSE(world.clock().paused());
  EXPECT_FALSE(audio.muted());
  frame();
  EXPECT_GT(world.time(), before);
  EXPECT_EQ(count("ad_closed", "placement", kInterstitial, "completed"), 1);
  // The first request came from the start-up, the second from the close.
  EXPECT_EQ(network.loadRequests(kInterstitial), 2) << "a shown interstitial is loaded again";
}

TEST_F(Ads, AFullScreenAdTakesThePointersFromTheLevelBehindIt) {
  boot();
  frame();
  int clicks = 0;
  // The builder runs later, during the scene load, and the button keeps the reference to clicks,
  // so the counter has to outlive every tap below.
  world.addScene("Level", [&clicks](World& w) {
    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::ui::Canvas>();
    GameObject& b = w.createObject("LevelButton", &canvas.transform());
    b.addComponent<engine::ui::UiRect>(engine::ui::UiRectDesc{.sizeDelta = {400, 400}});
    b.addComponent<engine::ui::Image>();
    b.addComponent<engine::ui::Button>().onClick.addListener([&clicks] { ++clicks; });
  });
  world.loadScene("Level");
  frames(2);
  // Proves that the button can be hit at all; without it the unchanged count under the ad would
  // show nothing.
  tap("LevelButton");
  ASSERT_EQ(clicks, 1);

  manager->ShowSimpleAd();
  frame();
  ASSERT_FALSE(network.fullScreenShowing().empty());
  tap("LevelButton");
  EXPECT_EQ(clicks, 1) << "the tap landed on the ad, not on the level";
  engine::ui::Button* levelButton = world.find("LevelButton")->getComponent<engine::ui::Button>();
  EXPECT_FALSE(levelButton->click()) << "nor does a key bound to the covered button";
  EXPECT_EQ(clicks, 1);
  seconds(5.1);
  tap("AdClose");
  // The same tap as before the ad counts again, so closing the ad gives the pointers back to the
  // level.
  tap("LevelButton");
  EXPECT_EQ(clicks, 2);
}

TEST_F(Ads, ALateAnswerLeavesTheAdUnloadedUntilItComesAndAShowMeanwhileFallsBack) {
  // The plain kind names only the primary placement; the mediation interstitial has a target of
  // its own and loads without delay, which is why it can step in.
  network.outcome("interstitial").lateSeconds = 3;
  boot();
  frame();
  EXPECT_EQ(count("ad_load", "placement", kInterstitial, "loaded"), 0);
  manager->ShowSimpleAd();
  frames(2);
  EXPECT_EQ(logged("Error showing Ad Unit Interstitial_Android: NOT_READY - the placement has no ad loaded"), 1);
  EXPECT_EQ(network.fullScreenShowing(), unit("interstitial")) << "the mediation interstitial, ready, instead";
  seconds(5.1);
  tap("AdClose");
  // Three full seconds after the close cover the whole delay, whether or not the time under the ad
  // counts towards it.
  seconds(3);
  EXPECT_EQ(count("ad_load", "placement", kInterstitial, "loaded"), 1) << "the late answer came";
}

TEST_F(Ads, AnInterstitialShowFailureWithNoMediationAdReadyShowsAndSchedulesNothing) {
  network.outcome(kInterstitial).failShow = true;
  // Takes the fallback away as well, so that the failed show has nowhere to go.
  network.outcome("mediation-interstitial").failLoads = -1;
  boot();
  frame();
  ASSERT_FALSE(network.mediation().isInterstitialReady(unit("interstitial")));
  const int loadsBefore = network.loadRequests(kInterstitial);
  manager->ShowSimpleAd();
  frames(2);
  EXPECT_EQ(logged("Error showing Ad Unit Interstitial_Android: VIDEO_PLAYER_ERROR - the house ad could not be played"), 1);
  EXPECT_TRUE(network.fullScreenShowing().empty());
  EXPECT_EQ(network.showRequests(unit("interstitial")), 0);
  EXPECT_FALSE(manager->isInvoking("LoadPrimaryInterAd"));
  // Longer than the largest retry delay of 64 s, so a retry scheduled by the failed show would
  // have run by now.
  seconds(70);
  EXPECT_EQ(network.loadRequests(kInterstitial), loadsBefore) << "the interstitial is not loaded again on this path";
}

TEST_F(Ads, AnInterstitialShowFailureShowsTheMediationInterstitialWhenReadyAndLoadsTheNext) {
  network.outcome(kInterstitial).failShow = true;
  boot();
  frame();
  manager->ShowSimpleAd();
  // One frame is enough to answer a plain show; the second leaves room for the fallback's own show
  // after the failure.
  frames(2);
  ASSERT_EQ(network.fullScreenShowing(), unit("interstitial"));
  EXPECT_TRUE(network.fullScreenIsMediation());
  seconds(5.1);
  tap("AdClose");
  frame();
  // Mediation ads are traced under "unit" and end as "hidden"; primary ads are traced under
  // "placement" and end as "completed" or "skipped".
  EXPECT_EQ(count("ad_closed", "unit", unit("interstitial"), "hidden"), 1);
  EXPECT_EQ(network.loadRequests(unit("interstitial")), 2);
}

TEST_F(Ads, ARewardedShowFailureWithNoMediationAdReadyShowsTheInterstitialInstead) {
  network.outcome(kRewarded).failShow = true;
  // With the mediation rewarded ad gone too, the chain goes on to its last step: rewarded
  // placement, mediation rewarded ad, then the interstitial placement.
  network.outcome("mediation-rewarded").failLoads = -1;
  boot();
  frame();
  manager->ShowRewardedVideo();
  frames(2);
  EXPECT_EQ(logged("Error showing Ad Unit Rewarded_Android: VIDEO_PLAYER_ERROR - the house ad could not be played"), 1);
  // The same line that ShowSimpleAd logs when it is called directly.
  EXPECT_EQ(logged("Showing Ad: Interstitial_Android"), 1);
  EXPECT_EQ(network.fullScreenShowing(), kInterstitial);
  EXPECT_FALSE(network.fullScreenIsRewarded());
}

TEST_F(Ads, ARewardedShowFailureShowsTheMediationRewardedAdWhenReady) {
  network.outcome(kRewarded).failShow = true;
  boot();
  frame();
  manager->ShowRewardedVideo();
  frames(2);
  EXPECT_EQ(network.fullScreenShowing(), unit("rewarded"));
  EXPECT_TRUE(network.fullScreenIsRewarded());
  // Nothing is tapped here: a rewarded ad closes by itself after 15 s, and the wait runs just past
  // that.
  seconds(15.1);
  frame();
  EXPECT_EQ(count("ad_closed", "unit", unit("rewarded"), "hidden"), 1);
  EXPECT_EQ(network.loadRequests(unit("rewarded")), 2);
}

TEST_F(Ads, ASkippedRewardedVideoLoadsTheInterstitialPlacementAgain) {
  boot();
  frame();
  manager->ShowRewardedVideo();
  frame();
  ASSERT_TRUE(network.fullScreenIsRewarded());
  seconds(2);
  tap("AdSkip");
  EXPECT_TRUE(network.fullScreenIsRewarded()) << "no skip in the first five seconds";
  // Together with the two seconds before the first tap this makes 5.1 s, just beyond the point
  // where skipping is allowed.
  seconds(3.1);
  tap("AdSkip");
  EXPECT_TRUE(network.fullScreenShowing().empty());
  frame();
  EXPECT_EQ(count("ad_closed", "placement", kRewarded, "skipped"), 1);
  // Skipping reloads the interstitial, which was not shown, so its count goes from one to two
  // while the rewarded count stays at one.
  EXPECT_EQ(network.loadRequests(kInterstitial), 2);
  EXPECT_EQ(network.loadRequests(kRewarded), 1) << "the rewarded placement is not loaded again";
  EXPECT_EQ(logged("Rewarded ad completed"), 0);
}

TEST_F(Ads, ARewardedVideoWatchedToItsEndLoadsTheRewardedPlacementAgain) {
  boot();
  frame();
  manager->ShowRewardedVideo();
  frame();
  // The two waits bracket the ad's length: still showing at 14.9 s, gone at 15.1 s.
  seconds(14.9);
  EXPECT_TRUE(network.fullScreenIsRewarded());
  seconds(0.2);
  EXPECT_TRUE(network.fullScreenShowing().empty());
  frame();
  EXPECT_EQ(count("ad_closed", "placement", kRewarded, "completed"), 1);
  EXPECT_EQ(logged("Rewarded ad completed"), 1);
  EXPECT_EQ(network.loadRequests(kRewarded), 2);
  // The counterpart of the skipped case: watching to the end leaves the interstitial placement
  // alone.
  EXPECT_EQ(network.loadRequests(kInterstitial), 1);
}

TEST_F(Ads, AFailedBannerLoadShowsTheMediationBannerAndLaterCallsAddressIt) {
  network.outcome("banner").failLoads = -1;
  boot();
  frame();
  EXPECT_EQ(logged("Banner Error: no house ad to fill this request"), 1);
  EXPECT_FALSE(network.advertising().isBannerLoaded());
  EXPECT_TRUE(network.mediationBannerVisible(unit("banner")));
  // After the failed load, hiding and showing both act on the mediation banner; the placement's
  // own banner is never asked to show.
  manager->HideBanner();
  EXPECT_FALSE(network.mediationBannerVisible(unit("banner")));
  manager->ShowBanner();
  EXPECT_TRUE(network.mediationBannerVisible(unit("banner")));
  EXPECT_FALSE(network.bannerVisible());
  EXPECT_EQ(network.showRequests(kBanner), 0);
}

TEST_F(Ads, ALoadedBannerIsHiddenAndShownAgainWithoutALoad) {
  boot();
  frame();
  ASSERT_TRUE(network.bannerVisible());
  manager->HideBanner();
  EXPECT_FALSE(network.bannerVisible());
  manager->ShowBanner();
  EXPECT_TRUE(network.bannerVisible());
  // Hiding keeps the loaded banner, so showing it again needs no second request.
  EXPECT_EQ(network.loadRequests(kBanner), 1) << "the banner placement is loaded once";
  EXPECT_FALSE(network.mediationBannerVisible(unit("banner")));
}

TEST_F(Ads, AManagerDestroyedWithAnswersStillToComeHearsNoneOfThem) {
  // Delays the loads and the initialization by a second, so that their answers are still
  // outstanding when the manager is destroyed.
  network.outcome("interstitial").lateSeconds = 1;
  network.outcome("rewarded").lateSeconds = 1;
  network.outcome("banner").lateSeconds = 1;
  network.outcomes().initializationLateSeconds = 1;
  boot();
  // Adds a show to the answers still outstanding.
  manager->ShowSimpleAd();
  world.destroy(*world.find("ADSManager"));
  frame();
  // Destroying the manager must also clear the static pointer, or later users would reach a dead
  // object.
  EXPECT_EQ(ADSManager::instance, nullptr);
  seconds(2);  // the answers fall due: none may reach the manager (ASan would tell)
  EXPECT_EQ(count("ad_load", "placement", kInterstitial, "loaded"), 0);
  EXPECT_EQ(logged("Banner loaded"), 0);
}

TEST_F(Ads, ASecondManagerRemovesItselfLeavesInstanceAndStillStartsItsSwitch) {
  boot();
  ASSERT_EQ(logged("Started"), 1);
  world.addScene("Again", [](World& w) { content::buildAdsManager(w); });
  world.loadScene("Again");
  frames(2);
  EXPECT_EQ(ADSManager::instance, manager);
  // The line was logged once by the first manager, so a count of two means the second one ran its
  // switch too.
  EXPECT_EQ(logged("Started"), 2) << "the second manager's switch sequence started";
  std::vector<ADSManager*> managers;
  // The list is searched directly because instance leads only to the first manager; an entry may
  // be null and is skipped.
  for (GameObject* o : world.objects())
    if (ADSManager* m = o ? o->getComponent<ADSManager>() : nullptr) managers.push_back(m);
  // The second manager is still found after two frames: removing itself marks it removed and
  // disabled, but its object stays in the world.
  ASSERT_EQ(managers.size(), 2u);
  ADSManager* second = managers[0] == manager ? managers[1] : managers[0];
  EXPECT_TRUE(second->removed());
  EXPECT_FALSE(second->enabled());
  EXPECT_EQ(network.loadRequests(kInterstitial), 1) << "no second start-up";
}

}  // namespace
}  // namespace tiptoe::test
