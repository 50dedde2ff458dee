/*
 * Requests, shows and reloads interstitial, rewarded and banner ads through a primary SDK, with a
 * mediation SDK as the fallback. awake settles which manager is the instance and fetches both
 * services; start subscribes to events and makes the first requests. From then on callbacks drive
 * the work: a load result resets a failure count or schedules a retry by name, a failed show moves
 * on to the fallback, and a closed ad leads to a new load. Those callbacks hold this object, so
 * onDestroy has to detach them.
 */
#include "game/ads/ads_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/mediation_sdk.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/ui/settings_keys.h"

namespace game {

namespace ads = engine::ads;
using engine::core::logInfo;
using engine::core::logWarning;

// Set by the first manager to wake and cleared only by that same manager in onDestroy.
ADSManager* ADSManager::instance = nullptr;
bool ADSManager::adsSwitchedOff = false;
std::string ADSManager::remoteSwitchUrl;
// The placement names double as keys: the listener callbacks compare the reported placement with
// them. Changing one while a request is pending makes its answer match neither branch, so no count
// is reset and no retry is scheduled.
std::string ADSManager::interstitialPlacement = "Interstitial_Android";
std::string ADSManager::rewardedPlacement = "Rewarded_Android";
std::string ADSManager::bannerPlacement = "Banner_Android";
std::string ADSManager::mediationRewardedUnit;
std::string ADSManager::mediationInterstitialUnit;
std::string ADSManager::mediationBannerUnit;
std::string ADSManager::mediationSdkKey;

// --- creation and start-up -------------------------------------------------------------

void ADSManager::awake() {
  // scheduleRetry passes these names to invoke, so each string must stay identical to the one used
  // in the failure handlers.
  registerCall("LoadPrimaryInterAd", &ADSManager::LoadPrimaryInterAd);
  registerCall("LoadPrimaryRewardAd", &ADSManager::LoadPrimaryRewardAd);
  registerCall("LoadMediationInterstitial", &ADSManager::LoadMediationInterstitial);
  registerCall("LoadMediationRewarded", &ADSManager::LoadMediationRewarded);
  m_sdk = world().service<ads::AdvertisingSdk>();
  m_mediation = world().service<ads::MediationSdk>();
  // Later code tests only m_sdk before using m_mediation, so one without the other would let
  // ShowBanner or onShowFailure follow a null pointer.
  if (!m_sdk || !m_mediation) m_sdk = nullptr, m_mediation = nullptr;  // both or neither

  // Every manager reads the switch, also one that takes itself out next.
  startSequence(RemoteSwitchSequence());
  if (instance && instance != this) {
    removeSelf();
    return;
  }
  instance = this;
}

// Takes a surplus manager out of action without destroying it here. The flag makes start() return
// before it touches an SDK, and the trace entry records the removal.
void ADSManager::removeSelf() {
  m_removed = true;
  stopAllSequences();
  cancelInvoke();
  setEnabled(false);
  world().trace().write("ad_manager", {{"removed", true}});
}

void ADSManager::start() {
  if (m_removed) return;
  // The SDKs keep pointers to this object as listener, so it stays alive across scene changes
  // along with its retry counts.
  gameObject().setSurvivesSceneLoad(true);
  if (!m_sdk || !m_mediation) {
    // Without the services the manager stays usable: the show requests still write their trace
    // entry, then return at their m_sdk test.
    logWarning("ads.no_sdk", "no advertising SDK in this run: ads are requested but never shown");
    return;
  }
  m_sdk->initialize(gameId, false, this);
  LoadPrimaryInterAd();
  LoadPrimaryRewardAd();
  m_sdk->setBannerPosition(_bannerPosition);
  // The undo step holds copies of the SDK pointer and the subscription id, so onDestroy can run it
  // without knowing which event it belongs to.
  m_unsubscribe.push_back([m = m_mediation, id = m_mediation->onSdkInitializedEvent.subscribe(
                                                [](const ads::SdkConfiguration&) {})] {
    m->onSdkInitializedEvent.unsubscribe(id);
  });
  m_mediation->setSdkKey(mediationSdkKey);
  m_mediation->initializeSdk();
  // The three Initialize calls use m_mediation without a null test and rely on the early return
  // above.
  InitializeBannerAds();
  InitializeInterstitialAds();
  InitializeRewardedAds();
  // Comes after InitializeBannerAds because a failed load shows the mediation banner, which has to
  // be created first.
  LoadPrimaryBanner();
}

void ADSManager::onDestroy() {
  // Each listener role is its own part of this object, with an address of its own.
  if (m_sdk) {
    // The casts pick the same addresses that initialize, load and show received through pointer
    // conversion; a plain this could be a different address and match nothing.
    m_sdk->forget(static_cast<ads::InitializationListener*>(this));
    m_sdk->forget(static_cast<ads::LoadListener*>(this));
    m_sdk->forget(static_cast<ads::ShowListener*>(this));
    m_sdk->forget(this);  // the banner's callbacks
  }
  // The subscribed handlers capture this, and the undo steps refer to event objects inside the
  // mediation SDK, so that SDK must still be alive here.
  for (auto& undo : m_unsubscribe) undo();
  m_unsubscribe.clear();
  // A removed duplicate must not clear the pointer to the manager that is still working.
  if (instance == this) instance = nullptr;
}

// Reads the preference afresh at each call, so a change applies to the next request. With no
// Preferences service, ads count as not removed.
bool ADSManager::adsRemoved() const {
  auto* prefs = world().service<engine::prefs::Preferences>();
  return prefs && prefs->getInt(SettingsKeys::kAdsRemoved) != 0;
}

// The key tells the two networks apart in the trace: "placement" for the primary SDK, "unit" for
// mediation.
void ADSManager::trace(const char* event, const char* key, std::string_view name, std::string_view result) {
  world().trace().write(event, {{key, name}, {"result", result}});
}

// --- operations --------------------------------------------------------------------------

void ADSManager::ShowSimpleAd() {
  // Written before the test, so the trace shows the request even when removed ads stop it.
  world().trace().write("ad_request", {{"kind", "interstitial"}});
  if (adsRemoved()) return;
  ShowAd();
}

// Does not look at the ads-removed preference; ShowSimpleAd does that. onShowFailure also comes
// here directly, when no rewarded ad can be shown. The outcome arrives later in the onShow
// callbacks.
void ADSManager::ShowAd() {
  logInfo("ads.show", "Showing Ad: %s", interstitialPlacement.c_str());
  if (!m_sdk) return;
  trace("ad_show", "placement", interstitialPlacement, "requested");
  m_sdk->show(interstitialPlacement, this);
}

void ADSManager::ShowRewardedVideo() {
  world().trace().write("ad_request", {{"kind", "rewarded"}});
  if (adsRemoved()) return;
  ShowRewardAd();
}

// Like ShowAd, leaves the ads-removed test to its caller. A failure comes back through
// onShowFailure, which tries mediation next.
void ADSManager::ShowRewardAd() {
  if (!m_sdk) return;
  trace("ad_show", "placement", rewardedPlacement, "requested");
  m_sdk->show(rewardedPlacement, this);
}

void ADSManager::ShowBanner() {
  world().trace().write("ad_request", {{"kind", "banner_show"}});
  if (adsRemoved() || !m_sdk) return;
  // The primary banner wins whenever it is loaded; otherwise the mediation banner made by
  // InitializeBannerAds is shown.
  if (m_sdk->isBannerLoaded()) {
    ShowPrimaryBannerAd();
  } else {
    trace("ad_show", "unit", mediationBannerUnit, "requested");
    m_mediation->showBanner(mediationBannerUnit);
  }
}

// Leaves out the ads-removed test that ShowBanner has, so a banner already on screen can still be
// hidden after ads are removed.
void ADSManager::HideBanner() {
  world().trace().write("ad_request", {{"kind", "banner_hide"}});
  if (!m_sdk) return;
  if (m_sdk->isBannerLoaded()) m_sdk->hideBanner();
  else m_mediation->hideBanner(mediationBannerUnit);
}

// Needs a non-null m_sdk and a caller that has checked adsRemoved(). The owner field is what lets
// forget(this) in onDestroy find these callbacks.
void ADSManager::ShowPrimaryBannerAd() {
  trace("ad_show", "placement", bannerPlacement, "requested");
  m_sdk->showBanner(bannerPlacement, {.owner = this, .showCallback = [] {}, .hideCallback = [] {}, .clickCallback = [] {}});
}

// Loads and, on success, shows the banner at once. A failure is not retried as the other formats
// are; the mediation banner takes its place.
void ADSManager::LoadPrimaryBanner() {
  trace("ad_load", "placement", bannerPlacement, "requested");
  m_sdk->loadBanner(bannerPlacement,
                    {.owner = this,
                     .loadCallback =
                         [this] {
                           trace("ad_load", "placement", bannerPlacement, "loaded");
                           // Tested when the answer arrives rather than when the load is
                           // requested, so ads removed in between keep the banner off the screen.
                           if (!adsRemoved()) ShowPrimaryBannerAd();
                           logInfo("ads.banner", "Banner loaded");
                         },
                     .errorCallback =
                         [this](std::string_view message) {
                           trace("ad_load", "placement", bannerPlacement, "failed");
                           // A string_view need not end in a null byte, so the length is passed
                           // along with the pointer.
                           logWarning("ads.banner_error", "Banner Error: %.*s", int(message.size()), message.data());
                           if (!adsRemoved()) {
                             trace("ad_show", "unit", mediationBannerUnit, "requested");
                             m_mediation->showBanner(mediationBannerUnit);
                           }
                         }});
}

// Also runs by name from a retry. The result arrives in onAdLoaded or onAdFailedToLoad.
void ADSManager::LoadPrimaryInterAd() {
  logInfo("ads.load", "Loading Ad: %s", interstitialPlacement.c_str());
  if (!m_sdk) return;
  trace("ad_load", "placement", interstitialPlacement, "requested");
  m_sdk->load(interstitialPlacement, this);
}

void ADSManager::LoadPrimaryRewardAd() {
  logInfo("ads.load", "Loading Ad: %s", rewardedPlacement.c_str());
  if (!m_sdk) return;
  trace("ad_load", "placement", rewardedPlacement, "requested");
  m_sdk->load(rewardedPlacement, this);
}

// Works through instance rather than this, and does nothing when there is no manager, no SDK or no
// ready ad. It does not ask for a load in that case; the load handlers look after that.
void ADSManager::ShowMediationInter() {
  ADSManager* self = instance;
  ads::MediationSdk* sdk = self ? self->m_mediation : nullptr;
  if (!sdk || !sdk->isInterstitialReady(mediationInterstitialUnit)) return;
  self->trace("ad_show", "unit", mediationInterstitialUnit, "requested");
  sdk->showInterstitial(mediationInterstitialUnit, {}, {});
}

void ADSManager::InitializeBannerAds() {
  m_mediation->createBanner(mediationBannerUnit, ads::BannerPosition::BottomLeft);
  // Alpha 0 makes the white background fully transparent.
  m_mediation->setBannerBackgroundColor(mediationBannerUnit, {1.0f, 1.0f, 1.0f, 0.0f});
}

// Subscribes before the first load, so that its result cannot arrive unheard.
void ADSManager::InitializeInterstitialAds() {
  auto& e = m_mediation->interstitial;
  auto keep = [this](auto& event, ads::SubscriptionId id) {
    // Captures the event by reference, which outlives this function because the event belongs to
    // the mediation SDK and not to the local helper.
    m_unsubscribe.push_back([&event, id] { event.unsubscribe(id); });
  };
  keep(e.onAdLoadedEvent, e.onAdLoadedEvent.subscribe([this](std::string_view unit, const ads::AdInfo&) {
    trace("ad_load", "unit", unit, "loaded");
    // A success ends the run of failures, so the next one starts again from the shortest delay.
    mediationInterstitialAttempts = 0;
  }));
  keep(e.onAdLoadFailedEvent, e.onAdLoadFailedEvent.subscribe([this](std::string_view unit, const ads::ErrorInfo&) {
    trace("ad_load", "unit", unit, "failed");
    ++mediationInterstitialAttempts;
    scheduleRetry("LoadMediationInterstitial", mediationInterstitialAttempts);
  }));
  keep(e.onAdDisplayFailedEvent,
       e.onAdDisplayFailedEvent.subscribe([this](std::string_view unit, const ads::ErrorInfo&, const ads::AdInfo&) {
         trace("ad_show", "unit", unit, "failed");
         // A failed display is followed by a fresh load at once, without the growing delay and
         // without counting as a load failure.
         LoadMediationInterstitial();
       }));
  keep(e.onAdHiddenEvent, e.onAdHiddenEvent.subscribe([this](std::string_view unit, const ads::AdInfo&) {
    trace("ad_closed", "unit", unit, "hidden");
    LoadMediationInterstitial();
  }));
  LoadMediationInterstitial();
}

// Same cycle as for interstitials, with a failure count of its own, so trouble with one format
// does not lengthen the other's delay.
void ADSManager::InitializeRewardedAds() {
  auto& e = m_mediation->rewarded;
  auto keep = [this](auto& event, ads::SubscriptionId id) {
    m_unsubscribe.push_back([&event, id] { event.unsubscribe(id); });
  };
  keep(e.onAdLoadedEvent, e.onAdLoadedEvent.subscribe([this](std::string_view unit, const ads::AdInfo&) {
    trace("ad_load", "unit", unit, "loaded");
    mediationRewardedAttempts = 0;
  }));
  keep(e.onAdLoadFailedEvent, e.onAdLoadFailedEvent.subscribe([this](std::string_view unit, const ads::ErrorInfo&) {
    trace("ad_load", "unit", unit, "failed");
    ++mediationRewardedAttempts;
    scheduleRetry("LoadMediationRewarded", mediationRewardedAttempts);
  }));
  keep(e.onAdDisplayedEvent, e.onAdDisplayedEvent.subscribe([this](std::string_view unit, const ads::AdInfo&) {
    trace("ad_show", "unit", unit, "started");
  }));
  keep(e.onAdClickedEvent, e.onAdClickedEvent.subscribe([](std::string_view, const ads::AdInfo&) {}));
  keep(e.onAdRevenuePaidEvent, e.onAdRevenuePaidEvent.subscribe([](std::string_view, const ads::AdInfo&) {}));
  keep(e.onAdHiddenEvent, e.onAdHiddenEvent.subscribe([this](std::string_view unit, const ads::AdInfo&) {
    trace("ad_closed", "unit", unit, "hidden");
    // Asks for the next video as soon as this one closes, whether or not a reward was reported.
    LoadMediationRewarded();
  }));
  keep(e.onAdDisplayFailedEvent,
       e.onAdDisplayFailedEvent.subscribe([this](std::string_view unit, const ads::ErrorInfo&, const ads::AdInfo&) {
         trace("ad_show", "unit", unit, "failed");
         LoadMediationRewarded();
       }));
  // Nothing is granted for a watched video.
  keep(e.onAdReceivedRewardEvent,
       e.onAdReceivedRewardEvent.subscribe([](std::string_view, const ads::Reward&, const ads::AdInfo&) {}));
  LoadMediationRewarded();
}

// Registered for invoke in awake, hence the null test of its own.
void ADSManager::LoadMediationInterstitial() {
  if (!m_mediation) return;
  trace("ad_load", "unit", mediationInterstitialUnit, "requested");
  m_mediation->loadInterstitial(mediationInterstitialUnit);
}

void ADSManager::LoadMediationRewarded() {
  if (!m_mediation) return;
  trace("ad_load", "unit", mediationRewardedUnit, "requested");
  m_mediation->loadRewardedAd(mediationRewardedUnit);
}

// The delay doubles with each failure in a row and stops growing at the sixth: 1 attempt gives 2,
// 2 give 4, 5 give 32, and 6 or more give 64. Callers raise the count first, so the delay is at
// least 2.
void ADSManager::scheduleRetry(const char* loader, int32_t attempts) {
  const float delay = float(std::pow(2.0, double(std::min<int32_t>(6, attempts))));
  world().trace().write("ad_retry", {{"loader", loader}, {"delay", double(delay)}});
  invoke(loader, delay);
}

// --- advertising SDK notifications ---------------------------------------------------------

void ADSManager::onInitializationComplete() { logInfo("ads.init", "Advertising SDK initialization complete."); }

// Only logs: start() issues its load requests right after initialize, without waiting for this
// outcome.
void ADSManager::onInitializationFailed(ads::InitializationError error, std::string_view message) {
  logWarning("ads.init_failed", "Advertising SDK initialization failed: %s - %.*s", ads::errorName(error), int(message.size()),
             message.data());
}

void ADSManager::onAdLoaded(std::string_view placement) {
  trace("ad_load", "placement", placement, "loaded");
  // Resets just the count of the placement that loaded; a placement that is neither of the two is
  // only traced.
  if (placement == interstitialPlacement) primaryInterstitialAttempts = 0;
  else if (placement == rewardedPlacement) primaryRewardedAttempts = 0;
}

void ADSManager::onAdFailedToLoad(std::string_view placement, ads::LoadError error, std::string_view message) {
  trace("ad_load", "placement", placement, "failed");
  logWarning("ads.load_failed", "Error loading Ad Unit: %.*s - %s - %.*s", int(placement.size()), placement.data(),
             ads::errorName(error), int(message.size()), message.data());
  if (placement == interstitialPlacement) {
    // Raised before scheduling, so a first failure waits 2 and a second in a row waits 4.
    ++primaryInterstitialAttempts;
    scheduleRetry("LoadPrimaryInterAd", primaryInterstitialAttempts);
  } else if (placement == rewardedPlacement) {
    ++primaryRewardedAttempts;
    scheduleRetry("LoadPrimaryRewardAd", primaryRewardedAttempts);
  }
}

// Walks down a chain of substitutes. A failed interstitial goes to mediation's interstitial. A
// failed rewarded ad goes to mediation's rewarded ad or, when that is not ready, to the primary
// interstitial, whose own failure returns here and takes the first branch. The chain ends there,
// since ShowMediationInter never calls back into this method.
void ADSManager::onShowFailure(std::string_view placement, ads::ShowError error, std::string_view message) {
  trace("ad_show", "placement", placement, "failed");
  logWarning("ads.show_failed", "Error showing Ad Unit %.*s: %s - %.*s", int(placement.size()), placement.data(),
             ads::errorName(error), int(message.size()), message.data());
  if (placement == interstitialPlacement) {
    ShowMediationInter();
  } else if (placement == rewardedPlacement) {
    // No null test is needed: shows are requested only with m_sdk set, and awake keeps both
    // services or neither.
    if (m_mediation->isRewardedAdReady(mediationRewardedUnit)) {
      trace("ad_show", "unit", mediationRewardedUnit, "requested");
      m_mediation->showRewardedAd(mediationRewardedUnit, {}, {});
    } else {
      ShowAd();
    }
  }
}

void ADSManager::onShowStart(std::string_view placement) { trace("ad_show", "placement", placement, "started"); }

void ADSManager::onShowClick(std::string_view) {}

void ADSManager::onShowComplete(std::string_view placement, ads::ShowCompletionState state) {
  // A state other than Completed or Skipped is traced as "unknown".
  trace("ad_closed", "placement", placement, state == ads::ShowCompletionState::Completed ? "completed"
                                             : state == ads::ShowCompletionState::Skipped ? "skipped"
                                                                                          : "unknown");
  if (placement == rewardedPlacement && state == ads::ShowCompletionState::Completed) {
    logInfo("ads.rewarded", "Rewarded ad completed");
    LoadPrimaryRewardAd();
  } else {
    LoadPrimaryInterAd();
  }
}

}  // namespace game
