/*
 * Plays the part of both ad SDKs inside the game, with house ads drawn by the engine's own UI.
 * Requests from either face reach Impl, which queues the answers with post(); beginFrame runs
 * deliver(), where due answers change the state and call listeners or raise events, and then
 * updateFullScreen(), which moves the ad on screen along. One record, fs, holds that ad for both
 * SDKs, so only one can show at a time. attach() supplies the clock, the UI and the frame calls,
 * and a listener must be forgotten before it ends.
 */
#include "engine/ads/local_ad_network.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"

namespace engine::ads {

const char* errorName(InitializationError e) {
  switch (e) {
    case InitializationError::InternalError: return "INTERNAL_ERROR";
    case InitializationError::InvalidArgument: return "INVALID_ARGUMENT";
    case InitializationError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
    // Unknown breaks out to the return below, as does a value outside the enum. Without a default
    // label, a compiler that warns about incomplete switches can point out a new enumerator.
    case InitializationError::Unknown: break;
  }
  return "UNKNOWN";
}
const char* errorName(LoadError e) {
  switch (e) {
    case LoadError::InitializeFailed: return "INITIALIZE_FAILED";
    case LoadError::Internal: return "INTERNAL_ERROR";
    case LoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case LoadError::NoFill: return "NO_FILL";
    case LoadError::Timeout: return "TIMEOUT";
    case LoadError::Unknown: break;
  }
  return "UNKNOWN";
}
const char* errorName(ShowError e) {
  switch (e) {
    case ShowError::NotInitialized: return "NOT_INITIALIZED";
    case ShowError::NotReady: return "NOT_READY";
    case ShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case ShowError::InvalidArgument: return "INVALID_ARGUMENT";
    case ShowError::NoConnection: return "NO_CONNECTION";
    case ShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case ShowError::InternalError: return "INTERNAL_ERROR";
    case ShowError::Timeout: return "TIMEOUT";
    case ShowError::Unknown: break;
  }
  return "UNKNOWN";
}
const char* stateName(ShowCompletionState s) {
  switch (s) {
    case ShowCompletionState::Completed: return "COMPLETED";
    case ShowCompletionState::Skipped: return "SKIPPED";
    case ShowCompletionState::Unknown: break;
  }
  return "UNKNOWN";
}

namespace {

using scene::GameObject;
using scene::ObjectRef;
using namespace engine::ui;

// Codes put into the ErrorInfo of mediation failures; the advertising side reports LoadError and
// ShowError instead.
constexpr int kNoFillCode = 204;
constexpr int kInternalCode = -5001;
constexpr int kDisplayFailedCode = -4205;

// Only NoFill has a text of its own; every other error gets the second one.
const char* loadMessage(LoadError e) {
  return e == LoadError::NoFill ? "no house ad to fill this request" : "the local ad network was told to fail this load";
}

// Anchors in opposite corners with no size of its own: the rectangle follows its parent's size.
UiRectDesc stretched() { return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}; }
// Both anchors are the same point, so sizeDelta is the plain width and height and position is the
// offset of the pivot from that point.
UiRectDesc placed(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  return {.anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .anchoredPosition = position, .sizeDelta = size};
}
// Anchor and pivot of a banner at `p`, so it sits inside that corner or edge.
Vec2 anchorOf(BannerPosition p) {
  switch (p) {
    case BannerPosition::TopLeft: return {0, 1};
    case BannerPosition::TopCenter: return {0.5f, 1};
    case BannerPosition::TopRight: return {1, 1};
    case BannerPosition::BottomLeft: return {0, 0};
    case BannerPosition::BottomCenter: return {0.5f, 0};
    case BannerPosition::BottomRight: return {1, 0};
    case BannerPosition::Center: break;
  }
  return {0.5f, 0.5f};
}

}  // namespace

// The state both SDK faces share. Ads are keyed by name alone, so a placement and an ad unit with
// the same name would share one loaded flag and one set of counters.
struct LocalAdNetwork::Impl {
  // --- the two SDKs, each a thin face of the same network ----------------------------
  class Advertising final : public AdvertisingSdk {
   public:
    // The face keeps only a reference and is itself a member of Impl, so it cannot outlive what it
    // refers to.
    explicit Advertising(Impl& n) : n(n) {}
    void initialize(std::string_view gameId, bool testMode, InitializationListener* listener) override {
      n.initializeAdvertising(gameId, testMode, listener);
    }
    void load(std::string_view placement, LoadListener* listener) override { n.loadPlacement(placement, listener); }
    void show(std::string_view placement, ShowListener* listener) override { n.showPlacement(placement, listener); }
    void setBannerPosition(BannerPosition position) override { n.setBannerPosition(position); }
    void loadBanner(std::string_view placement, BannerLoadOptions options) override {
      n.loadBanner(placement, std::move(options));
    }
    void showBanner(std::string_view placement, BannerShowOptions options) override {
      n.showBanner(placement, std::move(options));
    }
    void hideBanner() override { n.hideBanner(); }
    // Set by the first banner load that succeeds; nothing in Impl clears it again, not even
    // hideBanner.
    bool isBannerLoaded() const override { return n.bannerLoaded; }
    void forget(const void* listener) override { n.forget(listener); }

   private:
    Impl& n;
  };

  // Takes no listeners: its answers go out as events raised on this object, which is why Impl's
  // code names mediation directly. The two extra strings of the show calls are ignored.
  class Mediation final : public MediationSdk {
   public:
    explicit Mediation(Impl& n) : n(n) {}
    void setSdkKey(std::string_view key) override { n.sdkKey = key; }
    void initializeSdk() override { n.initializeMediation(); }
    void createBanner(std::string_view unit, BannerPosition position) override { n.createMediationBanner(unit, position); }
    void setBannerBackgroundColor(std::string_view unit, Color color) override { n.setMediationBannerColor(unit, color); }
    void showBanner(std::string_view unit) override { n.showMediationBanner(unit, true); }
    void hideBanner(std::string_view unit) override { n.showMediationBanner(unit, false); }
    void loadInterstitial(std::string_view unit) override { n.loadMediation(unit, AdKind::Interstitial); }
    // Readiness is looked up by name only; the kind the unit was loaded as is not recorded.
    bool isInterstitialReady(std::string_view unit) const override { return n.isLoaded(unit); }
    void showInterstitial(std::string_view unit, std::string_view, std::string_view) override {
      n.showMediation(unit, AdKind::Interstitial);
    }
    void loadRewardedAd(std::string_view unit) override { n.loadMediation(unit, AdKind::Rewarded); }
    bool isRewardedAdReady(std::string_view unit) const override { return n.isLoaded(unit); }
    void showRewardedAd(std::string_view unit, std::string_view, std::string_view) override {
      n.showMediation(unit, AdKind::Rewarded);
    }

   private:
    Impl& n;
  };

  // loads and shows count requests, also those that fail; loaded turns true when a load's answer
  // is delivered and false when the ad opens.
  struct AdState {
    bool loaded = false;
    int loads = 0;
    int shows = 0;
  };
  // An answer waiting for its time. due is in seconds of now(), and order rises with each post, to
  // keep answers with equal times in sequence.
  struct Pending {
    double due;
    uint64_t order;
    const void* owner;  // dropped by forget(owner); null: the network's own
    std::function<void()> fire;
  };
  // object stays empty until the banner is first to be visible, so a banner can be created and
  // coloured before there is any UI.
  struct MediationBanner {
    BannerPosition position = BannerPosition::BottomLeft;
    Color color{1, 1, 1, 1};
    bool visible = false;
    ObjectRef object;
  };
  struct FullScreen {
    std::string name;
    AdKind kind = AdKind::Interstitial;
    bool mediation = false;
    bool active = false;
    double startedAt = 0;
    ShowListener* listener = nullptr;
    int shownSecond = -1;  // the countdown figure on screen, to set the label only when it changes
  };

  // Not constant after construction: limited runs of failures are counted down inside its
  // outcomes.
  LocalAdNetworkDesc desc;
  scene::World* world = nullptr;
  Advertising advertising{*this};
  Mediation mediation{*this};

  std::map<std::string, AdKind, std::less<>> placements;
  std::map<std::string, AdState, std::less<>> ads;
  std::vector<Pending> pending;
  uint64_t nextOrder = 0;

  std::string gameId, sdkKey;
  bool advertisingInitialized = false, advertisingInitFailed = false, mediationInitialized = false;

  bool bannerLoaded = false, bannerVisible = false;
  std::string bannerName;
  BannerPosition bannerPos = BannerPosition::BottomCenter;
  BannerShowOptions bannerShow;
  std::map<std::string, MediationBanner, std::less<>> mediationBanners;

  FullScreen fs;
  ObjectRef root, fullScreenRoot, interstitialPanel, rewardedPanel, banner;
  scene::ComponentRef<Label> countdown, rewardedTime;
  scene::ComponentRef<Button> closeButton, skipButton;
  scene::ComponentRef<Image> progress;

  explicit Impl(LocalAdNetworkDesc d) : desc(std::move(d)) {}

  // Unscaled time, since openFullScreen pauses the game's clock and the ad's countdown and the
  // answers must go on. Without a world the time stands at 0.
  double now() const { return world ? world->clock().unscaledTime() : 0.0; }
  // Even a delay of 0 only queues: the caller gets its answer from deliver(), not from inside its
  // own call. owner is the key forget() searches for.
  void post(float delay, const void* owner, std::function<void()> fire) {
    pending.push_back({now() + delay, nextOrder++, owner, std::move(fire)});
  }

  // The outcome for a request: by its own name first, then by its kind.
  UnitOutcome& outcomeFor(std::string_view name, const char* kindAlias) {
    auto& by = desc.outcomes.byTarget;
    if (auto it = by.find(name); it != by.end()) return it->second;
    if (auto it = by.find(kindAlias); it != by.end()) return it->second;
    static UnitOutcome fills;
    // Reset on each use, because callers receive a reference they may write to. It holds good only
    // until the next call that finds no entry.
    fills = {};
    return fills;
  }
  // Whether this load fails; counts down a limited run of failures.
  static bool takeLoadFailure(UnitOutcome& u) {
    if (u.failLoads == 0) return false;
    // Only a positive count is used up: 2 fails this load and the next, then loads fill. -1 stays
    // as it is and fails every load.
    if (u.failLoads > 0) --u.failLoads;
    return true;
  }
  AdKind placementKind(std::string_view placement) const {
    auto it = placements.find(placement);
    // A placement nobody defined counts as an interstitial, so rewarded ones must be defined
    // before they are used.
    return it == placements.end() ? AdKind::Interstitial : it->second;
  }
  static const char* aliasOf(AdKind kind, bool mediation) {
    switch (kind) {
      case AdKind::Rewarded: return mediation ? "mediation-rewarded" : "rewarded";
      case AdKind::Banner: return mediation ? "mediation-banner" : "banner";
      case AdKind::Interstitial: break;
    }
    return mediation ? "mediation-interstitial" : "interstitial";
  }
  // Creates the entry on first use; isLoaded() only looks, so asking about an unknown name adds
  // nothing. References stay valid as the map grows.
  AdState& state(std::string_view name) {
    auto it = ads.find(name);
    if (it == ads.end()) it = ads.emplace(std::string(name), AdState{}).first;
    return it->second;
  }
  bool isLoaded(std::string_view name) const {
    auto it = ads.find(name);
    return it != ads.end() && it->second.loaded;
  }

  // --- advertising SDK ----------------------------------------------------------------
  void initializeAdvertising(std::string_view id, bool, InitializationListener* listener) {
    gameId = id;
    // Fixed at the time of the request: changing the outcomes while the answer is on its way does
    // not alter it.
    const bool fail = desc.outcomes.failInitialization;
    post(desc.outcomes.initializationLateSeconds, listener, [this, fail, listener] {
      // The flags change only when the answer is delivered, before the listener hears of it. A
      // later successful initialization clears an earlier failure.
      advertisingInitFailed = fail;
      advertisingInitialized = !fail;
      if (!listener) return;
      if (fail) listener->onInitializationFailed(InitializationError::InternalError, "the local ad network was told to fail");
      else listener->onInitializationComplete();
    });
  }

  void loadPlacement(std::string_view placement, LoadListener* listener) {
    ++state(placement).loads;
    UnitOutcome& u = outcomeFor(placement, aliasOf(placementKind(placement), false));
    // The failure is used up by the request, not by its answer, so a run of failures is spent in
    // the order of the calls, whatever their delays.
    const bool fail = takeLoadFailure(u);
    const LoadError error = u.loadError;
    // The answer runs after the caller's view may have ended, so it needs a copy of the name.
    std::string name(placement);
    // The listener owns the whole answer: forget(listener) removes it together with the step that
    // marks the ad loaded. That also keeps the raw pointer captured here from being used after its
    // end.
    post(u.lateSeconds, listener, [this, name, fail, error, listener] {
      // Tested on delivery, so an initialization that failed after the request still fails it. It
      // comes before the told failure and replaces its error.
      if (advertisingInitFailed) {
        if (listener) listener->onAdFailedToLoad(name, LoadError::InitializeFailed, "the advertising SDK is not initialized");
        return;
      }
      if (fail) {
        if (listener) listener->onAdFailedToLoad(name, error, loadMessage(error));
        return;
      }
      // Marked before the listener is told, so that a show asked for inside onAdLoaded finds the
      // ad ready.
      state(name).loaded = true;
      if (listener) listener->onAdLoaded(name);
    });
  }

  void showPlacement(std::string_view placement, ShowListener* listener) {
    ++state(placement).shows;
    const AdKind kind = placementKind(placement);
    const bool failShow = outcomeFor(placement, aliasOf(kind, false)).failShow;
    std::string name(placement);
    // The checks run on delivery, against the state of that moment: of two shows asked for in one
    // frame, the first opens and the second gets AlreadyShowing.
    post(0, listener, [this, name, kind, failShow, listener] {
      auto fail = [&](ShowError e, const char* message) {
        if (listener) listener->onShowFailure(name, e, message);
      };
      if (fs.active) return fail(ShowError::AlreadyShowing, "another full-screen ad is showing");
      if (advertisingInitFailed) return fail(ShowError::NotInitialized, "the advertising SDK is not initialized");
      if (!isLoaded(name)) return fail(ShowError::NotReady, "the placement has no ad loaded");
      // Tested after readiness and before the ad is used up, so a show told to fail leaves the ad
      // loaded.
      if (failShow) return fail(ShowError::VideoPlayerError, "the house ad could not be played");
      // One load pays for one show; the next show needs a new load.
      state(name).loaded = false;
      openFullScreen(name, kind, false, listener);
      if (listener) listener->onShowStart(name);
    });
  }

  void setBannerPosition(BannerPosition p) {
    bannerPos = p;
    // Moves a banner that is already built; otherwise ensureUi() builds it at the stored position.
    if (ui::UiRect* r = banner ? banner->getComponent<UiRect>() : nullptr) r->setDesc(bannerRect(p, kBannerSize));
  }

  void loadBanner(std::string_view placement, BannerLoadOptions options) {
    ++state(placement).loads;
    // Falls back to the banner kind whatever kind the placement was defined as.
    UnitOutcome& u = outcomeFor(placement, "banner");
    const bool fail = takeLoadFailure(u);
    const LoadError error = u.loadError;
    std::string name(placement);
    // The options are copied into the answer, callbacks included, so the caller need not keep
    // them.
    post(u.lateSeconds, options.owner, [this, name, fail, error, options] {
      if (fail || advertisingInitFailed) {
        if (options.errorCallback)
          options.errorCallback(advertisingInitFailed ? "the advertising SDK is not initialized" : loadMessage(error));
        return;
      }
      bannerLoaded = true;
      bannerName = name;
      if (options.loadCallback) options.loadCallback();
    });
  }

  void showBanner(std::string_view placement, BannerShowOptions options) {
    ++state(placement).shows;
    if (!bannerLoaded) return;  // a real SDK shows nothing for a banner it has not loaded
    bannerVisible = true;
    // Kept for as long as the banner is up: hideBanner() takes its callback from here.
    bannerShow = std::move(options);
    updateBanner();
    if (bannerShow.showCallback) post(0, bannerShow.owner, bannerShow.showCallback);
  }

  void hideBanner() {
    // Hiding a hidden banner does nothing, so one showing gives at most one hide callback.
    if (!bannerVisible) return;
    bannerVisible = false;
    updateBanner();
    if (bannerShow.hideCallback) post(0, bannerShow.owner, bannerShow.hideCallback);
  }

  void forget(const void* owner) {
    // Null marks the network's own answers, the mediation ones among them; without this test
    // forget(null) would drop them all.
    if (!owner) return;
    // Matched by address, so pass the very pointer given with the request: an object with several
    // listener bases can have a different address for each.
    std::erase_if(pending, [owner](const Pending& p) { return p.owner == owner; });
    // The ad itself goes on without a listener and still ends in the normal way, which resumes the
    // clock and the sound.
    if (fs.listener == owner) fs.listener = nullptr;
    // The banner stays on screen; only its callbacks go.
    if (bannerShow.owner == owner) bannerShow = {};
  }

  // --- ad-mediation SDK ---------------------------------------------------------------
  void initializeMediation() {
    // Null owner: these answers hang on no listener, and forget() leaves them alone.
    post(0, nullptr, [this] {
      mediationInitialized = true;
      mediation.onSdkInitializedEvent.raise(SdkConfiguration{});
    });
  }

  void createMediationBanner(std::string_view unit, BannerPosition position) {
    // Only records the banner; its object is made on first show. Creating a unit again keeps its
    // colour and visibility.
    MediationBanner& b = mediationBanners[std::string(unit)];
    b.position = position;
  }
  void setMediationBannerColor(std::string_view unit, Color color) {
    auto it = mediationBanners.find(unit);
    if (it == mediationBanners.end()) return;
    it->second.color = color;
    updateMediationBanner(it->first, it->second);
  }
  void showMediationBanner(std::string_view unit, bool shown) {
    auto it = mediationBanners.find(unit);
    if (it == mediationBanners.end()) return;  // never created: nothing to show
    ++state(unit).shows;
    // A unit told not to fill has no banner to show.
    const UnitOutcome& u = outcomeFor(unit, "mediation-banner");
    // The failure count is only read here; loads are what use it up.
    it->second.visible = shown && u.failLoads == 0;
    updateMediationBanner(it->first, it->second);
  }

  void loadMediation(std::string_view unit, AdKind kind) {
    ++state(unit).loads;
    UnitOutcome& u = outcomeFor(unit, aliasOf(kind, true));
    const bool fail = takeLoadFailure(u);
    const LoadError error = u.loadError;
    std::string name(unit);
    post(u.lateSeconds, nullptr, [this, name, kind, fail, error] {
      // Picks the failure event by kind up front; the same branch on kind chooses the loaded event
      // further down.
      auto& events = kind == AdKind::Rewarded ? mediation.rewarded.onAdLoadFailedEvent
                                              : mediation.interstitial.onAdLoadFailedEvent;
      if (fail) {
        events.raise(name, ErrorInfo{error == LoadError::NoFill ? kNoFillCode : kInternalCode, loadMessage(error)});
        return;
      }
      state(name).loaded = true;
      AdInfo info{name, "house", 0};
      if (kind == AdKind::Rewarded) mediation.rewarded.onAdLoadedEvent.raise(name, info);
      else mediation.interstitial.onAdLoadedEvent.raise(name, info);
    });
  }

  void showMediation(std::string_view unit, AdKind kind) {
    ++state(unit).shows;
    const bool failShow = outcomeFor(unit, aliasOf(kind, true)).failShow;
    std::string name(unit);
    post(0, nullptr, [this, name, kind, failShow] {
      AdInfo info{name, "house", 0};
      // Three refusals share one event and one code; only the message tells a busy screen from the
      // rest. The ad's loaded flag is left as it was.
      if (fs.active || !isLoaded(name) || failShow) {
        ErrorInfo error{kDisplayFailedCode, fs.active ? "another full-screen ad is showing" : "the ad could not be shown"};
        if (kind == AdKind::Rewarded) mediation.rewarded.onAdDisplayFailedEvent.raise(name, error, info);
        else mediation.interstitial.onAdDisplayFailedEvent.raise(name, error, info);
        return;
      }
      state(name).loaded = false;
      openFullScreen(name, kind, true, nullptr);
      // Only a rewarded ad is announced when it opens; an interstitial is next heard of when it is
      // hidden.
      if (kind == AdKind::Rewarded) mediation.rewarded.onAdDisplayedEvent.raise(name, info);
    });
  }

  // --- the full-screen house ad ---------------------------------------------------------
  void openFullScreen(const std::string& name, AdKind kind, bool fromMediation, ShowListener* listener) {
    // The whole record is replaced, so nothing of the last ad remains. shownSecond starts at -1,
    // which no countdown figure equals, so the first update writes the texts. Callers have already
    // tested that no ad is active.
    fs = {.name = name, .kind = kind, .mediation = fromMediation, .active = true, .startedAt = now(),
          .listener = listener, .shownSecond = -1};
    if (world) {
      world->clock().setPaused(true);
      if (auto* audio = world->service<audio::AudioSystem>()) audio->setMuted(true);
    }
    // Must come before the panels are switched, because it may be what creates them.
    ensureUi();
    scene::setShown(interstitialPanel, kind != AdKind::Rewarded);
    scene::setShown(rewardedPanel, kind == AdKind::Rewarded);
    // Run at once, so the panel does not appear with the last ad's figures and button states.
    updateFullScreen();
  }

  void endFullScreen(ShowCompletionState state) {
    if (!fs.active) return;
    // The record is copied before it is cleared, since the answer posted below needs the ad's
    // name, kind and listener.
    FullScreen ended = fs;
    // Cleared first: a second call then returns at the top, and the ending is reported once.
    fs.active = false;
    fs.listener = nullptr;
    scene::setShown(interstitialPanel, false);
    scene::setShown(rewardedPanel, false);
    if (world) {
      world->clock().setPaused(false);
      if (auto* audio = world->service<audio::AudioSystem>()) audio->setMuted(false);
    }
    if (!ended.mediation) {
      ShowListener* listener = ended.listener;
      std::string name = ended.name;
      // Posted rather than called, because this may be running inside a button's click or the
      // frame update. It also keeps a completion behind the onShowStart of the same ad.
      post(0, listener, [listener, name, state] {
        if (listener) listener->onShowComplete(name, state);
      });
      return;
    }
    std::string name = ended.name;
    const AdKind kind = ended.kind;
    post(0, nullptr, [this, name, kind, state] {
      AdInfo info{name, "house", 0};
      if (kind == AdKind::Rewarded) {
        // The reward goes out before the hidden event, and only for a video watched to its end; a
        // skipped one raises just the hidden event.
        if (state == ShowCompletionState::Completed) mediation.rewarded.onAdReceivedRewardEvent.raise(name, Reward{"coins", 1}, info);
        mediation.rewarded.onAdHiddenEvent.raise(name, info);
      } else {
        mediation.interstitial.onAdHiddenEvent.raise(name, info);
      }
    });
  }

  double elapsed() const { return fs.active ? now() - fs.startedAt : 0.0; }
  bool canClose() const {
    // The small margin absorbs rounding in the time difference: with a countdown of 5, an elapsed
    // 4.9999995 already counts as 5.
    return fs.active && fs.kind != AdKind::Rewarded && elapsed() + 1e-6 >= desc.interstitialCountdown;
  }
  bool canSkip() const { return fs.active && fs.kind == AdKind::Rewarded && elapsed() + 1e-6 >= desc.rewardedSkipAfter; }

  // Once a frame while a full-screen ad shows: its countdown, buttons and progress.
  void updateFullScreen() {
    if (!fs.active) return;
    const double t = elapsed();
    // A rewarded video ends by itself when its time is up; an interstitial stays until it is
    // closed.
    if (fs.kind == AdKind::Rewarded && t + 1e-6 >= desc.rewardedLength) return endFullScreen(ShowCompletionState::Completed);
    if (closeButton) closeButton->setInteractable(canClose());
    if (skipButton) skipButton->setInteractable(canSkip());
    if (progress) progress->setFillAmount(float(std::clamp(t / desc.rewardedLength, 0.0, 1.0)));
    const float left = fs.kind == AdKind::Rewarded ? desc.rewardedLength - float(t) : desc.interstitialCountdown - float(t);
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only at the end. The 1e-4 keeps a
    // rounding remainder from adding a second: 4.00005 left gives ceil(3.99995) = 4. Past the end
    // it stays at 0.
    const int second = std::max(0, int(std::ceil(left - 1e-4f)));
    // The buttons and the bar above are set every frame, the texts below only when the figure
    // changes.
    if (second == fs.shownSecond) return;
    fs.shownSecond = second;
    char text[64];
    if (fs.kind == AdKind::Rewarded) {
      std::snprintf(text, sizeof text, "%d s", second);
      if (rewardedTime) rewardedTime->setText(text);
      if (skipButton)
        if (Label* caption = skipButton->gameObject().getComponentInChildren<Label>()) {
          // With rewardedSkipAfter at 5 and 2 seconds played, ceil(2.9999) gives "Skip in 3"; from
          // 5 seconds on the caption is plain "Skip".
          const int skipIn = std::max(0, int(std::ceil(desc.rewardedSkipAfter - float(t) - 1e-4f)));
          if (skipIn > 0) std::snprintf(text, sizeof text, "Skip in %d", skipIn);
          else std::snprintf(text, sizeof text, "Skip");
          caption->setText(text);
        }
    } else {
      if (second > 0) std::snprintf(text, sizeof text, "Close in %d", second);
      else std::snprintf(text, sizeof text, "You can close this ad");
      if (countdown) countdown->setText(text);
    }
  }

  // --- drawing ----------------------------------------------------------------------------
  static constexpr Vec2 kBannerSize{728, 90};

  static UiRectDesc bannerRect(BannerPosition p, Vec2 size) {
    // The same point serves as anchor and pivot: BottomRight gives {1, 0}, which lays the banner's
    // lower right corner on the canvas's.
    Vec2 a = anchorOf(p);
    return placed(a, a, {0, 0}, size);
  }

  // Uses world without a test, so callers check it first. The world creates and holds the object.
  GameObject& make(const char* name, GameObject& parent, UiRectDesc rect) {
    GameObject& o = world->createObject(name, &parent.transform());
    o.addComponent<UiRect>(rect);
    return o;
  }
  Label& text(const char* name, GameObject& parent, UiRectDesc rect, const char* s, float size, Vec4 color) {
    return make(name, parent, rect).addComponent<Label>(LabelDesc{.text = s, .fontSize = size, .color = color,
                                                                  .alignment = TextAnchor::MiddleCenter});
  }
  Button& button(const char* name, GameObject& parent, UiRectDesc rect, const char* caption) {
    GameObject& o = make(name, parent, rect);
    o.addComponent<Image>(ImageDesc{.color = {0.95f, 0.93f, 0.88f, 1}, .cornerRadius = 16});
    Button& b = o.addComponent<Button>(ButtonDesc{.colors = {.disabled = {0.6f, 0.6f, 0.6f, 0.45f}}});
    // The one Label below the button: updateFullScreen() finds the skip caption as the first Label
    // among its children.
    text("Caption", o, stretched(), caption, 40, {0.08f, 0.08f, 0.1f, 1});
    return b;
  }

  void ensureUi() {
    // Cheap to call before any drawing: it returns at once while both canvases are alive.
    if (!world || (root && fullScreenRoot)) return;
    // Gone with a world that was torn down and built again: start afresh.
    if (GameObject* o = root.get()) world->destroy(*o);
    // If only one canvas is left it is destroyed too, so both are rebuilt together and the
    // references set below belong to the same build.
    if (GameObject* o = fullScreenRoot.get()) world->destroy(*o);
    GameObject& r = world->createObject("AdNetwork");
    // Keeps the canvas through scene loads, so a banner stays up while the game changes scenes.
    r.setSurvivesSceneLoad(true);
    r.addComponent<Canvas>(CanvasDesc{.sortOrder = desc.canvasSortOrder});
    root = r;
    // Full-screen ads on a canvas of their own, above the banners (which may be made
    // later, the mediation ones on first show).
    GameObject& full = world->createObject("AdNetworkFullScreen");
    full.setSurvivesSceneLoad(true);
    full.addComponent<Canvas>(CanvasDesc{.sortOrder = desc.canvasSortOrder + 1});
    fullScreenRoot = full;

    const Vec4 ink{0.97f, 0.95f, 0.9f, 1}, accent{0.98f, 0.78f, 0.3f, 1};
    // Interstitial: a full-screen panel that takes every pointer.
    GameObject& inter = make("AdInterstitial", full, stretched());
    inter.addComponent<Image>(ImageDesc{.color = {0.1f, 0.16f, 0.24f, 1}, .raycastTarget = true});
    // Nothing of the game behind takes a pointer, a held stick or a key bound to a control.
    inter.addComponent<ModalPanel>();
    text("AdTitle", inter, placed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {1600, 160}), "TIPTOE", 150, accent);
    text("AdText", inter, placed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {1600, 120}),
         "Fifteen houses. One child. Not a sound.", 56, ink);
    text("AdTag", inter, placed({0, 1}, {0, 1}, {30, -30}, {400, 60}), "House ad", 36, {0.7f, 0.72f, 0.76f, 1});
    // Kept as a component reference, which updateFullScreen() tests before each use, since the
    // label can go with its world.
    countdown = &text("AdCountdown", inter, placed({0.5f, 0}, {0.5f, 0}, {0, 80}, {1000, 80}), "", 48, ink);
    closeButton = &button("AdClose", inter, placed({1, 1}, {1, 1}, {-30, -30}, {110, 110}), "X");
    // The click takes the same path as closeFullScreen(), countdown test included. It captures
    // this Impl, which must therefore outlive the button.
    closeButton->onClick.addListener([this] { closeNow(); });
    interstitialPanel = inter;
    // Starts hidden; openFullScreen() shows one of the two panels by kind.
    inter.setActive(false);

    // Rewarded video: the same panel with a progress bar and a skip button.
    GameObject& rew = make("AdRewarded", full, stretched());
    rew.addComponent<Image>(ImageDesc{.color = {0.16f, 0.1f, 0.2f, 1}, .raycastTarget = true});
    rew.addComponent<ModalPanel>();
    text("AdTitle", rew, placed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180}, {1600, 160}), "TIPTOE", 150, accent);
    text("AdText", rew, placed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {1600, 120}),
         "Rewarded video: sneak, hide, escape.", 56, ink);
    GameObject& track = make("AdProgressTrack", rew, placed({0.5f, 0}, {0.5f, 0}, {0, 200}, {1400, 24}));
    track.addComponent<Image>(ImageDesc{.color = {1, 1, 1, 0.2f}, .cornerRadius = 12, .raycastTarget = false});
    // Stretched over the track, so the fill amount alone, 0 to 1, sets how much of the bar is
    // seen.
    progress = &make("AdProgress", track, stretched())
                    .addComponent<Image>(ImageDesc{.color = accent, .fillAmount = 0, .cornerRadius = 12,
                                                   .raycastTarget = false});
    rewardedTime = &text("AdTime", rew, placed({0.5f, 0}, {0.5f, 0}, {0, 110}, {400, 70}), "", 44, ink);
    skipButton = &button("AdSkip", rew, placed({1, 0}, {1, 0}, {-40, 60}, {300, 100}), "Skip");
    skipButton->onClick.addListener([this] { skipNow(); });
    rewardedPanel = rew;
    rew.setActive(false);

    // The banner: a strip in its corner; it does not block the game's own buttons
    // beyond its own rectangle.
    GameObject& b = make("AdBanner", r, bannerRect(bannerPos, kBannerSize));
    b.addComponent<Image>(ImageDesc{.color = {0.96f, 0.94f, 0.88f, 1}, .cornerRadius = 6});
    text("AdBannerText", b, stretched(), "TIPTOE  -  play all fifteen houses", 36, {0.1f, 0.12f, 0.16f, 1});
    banner = b;
    // Takes over the current state, so a banner that was up reappears when the UI is built again.
    b.setActive(bannerVisible);
  }

  void updateBanner() {
    // The banner's object may not exist yet, or may have gone with its world; it is built first,
    // then matched to bannerVisible.
    ensureUi();
    scene::setShown(banner, bannerVisible);
  }

  void updateMediationBanner(const std::string& unit, MediationBanner& mb) {
    if (!world) return;
    // Made on first need, and made again at its stored position and colour if its world has gone.
    if (!mb.object && mb.visible) {
      ensureUi();
      if (!root) return;
      GameObject& o = make("AdMediationBanner", *root.get(), bannerRect(mb.position, {640, 100}));
      o.addComponent<Image>(ImageDesc{.color = {mb.color.r, mb.color.g, mb.color.b, mb.color.a}});
      // The ad itself on the banner's background.
      GameObject& content = make("AdMediationContent", o, stretched());
      content.addComponent<Image>(ImageDesc{.color = {0.2f, 0.45f, 0.4f, 0.92f}, .cornerRadius = 6});
      text("AdMediationText", content, stretched(), ("Partner ad  " + unit.substr(0, 4)).c_str(), 34,
           {0.97f, 0.95f, 0.9f, 1});
      mb.object = o;
    }
    if (mb.object) {
      // The colour is set on every call, because it can change after the object was made.
      if (Image* img = mb.object->getComponent<Image>()) img->setColor({mb.color.r, mb.color.g, mb.color.b, mb.color.a});
      scene::setShown(mb.object, mb.visible);
    }
  }

  bool closeNow() {
    // False for a rewarded ad, before the countdown has run out, or with no ad showing; nothing
    // changes then.
    if (!canClose()) return false;
    // An interstitial has no skipped state here: closing it counts as completed.
    endFullScreen(ShowCompletionState::Completed);
    return true;
  }
  bool skipNow() {
    // The counterpart for rewarded ads: refused until rewardedSkipAfter has passed, and the reward
    // is then not given.
    if (!canSkip()) return false;
    endFullScreen(ShowCompletionState::Skipped);
    return true;
  }

  // Between frames: every answer that is due, in the order it was asked for.
  void deliver() {
    const double t = now();
    for (;;) {
      // The earliest due time goes first and order settles ties: a load asked for at 0 with 3
      // seconds' delay is answered after one asked for at 1 without delay.
      auto due = std::min_element(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
      });
      if (due == pending.end() || due->due > t + 1e-9) break;
      // Moved out and erased before it runs, because the callback may post or forget, which
      // changes pending and would invalidate due.
      std::function<void()> fire = std::move(due->fire);
      pending.erase(due);
      fire();  // may post more; those due now run in this same pass
    }
  }
};

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkDesc desc) : m(std::make_unique<Impl>(std::move(desc))) {}
LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::attach(scene::World& world) {
  // Set before the services are registered, so a request coming through them finds a clock. The
  // world receives pointers to this object and into Impl, so the network must stay alive while the
  // world uses them.
  m->world = &world;
  world.addSystem(this);
  world.setService<AdvertisingSdk>(&m->advertising);
  world.setService<MediationSdk>(&m->mediation);
}

AdvertisingSdk& LocalAdNetwork::advertising() { return m->advertising; }
MediationSdk& LocalAdNetwork::mediation() { return m->mediation; }
void LocalAdNetwork::definePlacement(std::string placement, AdKind kind) { m->placements[std::move(placement)] = kind; }
// The live settings: a change applies to requests made from then on, while answers already queued
// keep the outcome they were given.
AdOutcomes& LocalAdNetwork::outcomes() { return m->desc.outcomes; }
UnitOutcome& LocalAdNetwork::outcome(std::string_view target) {
  auto& by = m->desc.outcomes.byTarget;
  auto it = by.find(target);
  // Asking for an unlisted target adds an entry that fills, and from then on outcomeFor() finds it
  // before the entry of its kind.
  if (it == by.end()) it = by.emplace(std::string(target), UnitOutcome{}).first;
  return it->second;
}

const std::string& LocalAdNetwork::fullScreenShowing() const {
  // Gives the function something lasting to refer to when no ad shows. Otherwise the result refers
  // to fs.name, which the next ad overwrites.
  static const std::string none;
  return m->fs.active ? m->fs.name : none;
}
bool LocalAdNetwork::fullScreenIsMediation() const { return m->fs.active && m->fs.mediation; }
bool LocalAdNetwork::fullScreenIsRewarded() const { return m->fs.active && m->fs.kind == AdKind::Rewarded; }
double LocalAdNetwork::fullScreenSeconds() const { return m->elapsed(); }
bool LocalAdNetwork::bannerVisible() const { return m->bannerVisible; }
// The placement of the last banner that loaded, empty before the first; hiding the banner does not
// clear it.
const std::string& LocalAdNetwork::bannerPlacement() const { return m->bannerName; }
BannerPosition LocalAdNetwork::bannerPosition() const { return m->bannerPos; }
bool LocalAdNetwork::mediationBannerVisible(std::string_view unit) const {
  auto it = m->mediationBanners.find(unit);
  return it != m->mediationBanners.end() && it->second.visible;
}
bool LocalAdNetwork::mediationBannerExists(std::string_view unit) const {
  return m->mediationBanners.find(unit) != m->mediationBanners.end();
}
// Requests of both SDKs under that name, failed ones included; an unknown name gives 0 and no
// entry is made.
int LocalAdNetwork::loadRequests(std::string_view name) const {
  auto it = m->ads.find(name);
  return it == m->ads.end() ? 0 : it->second.loads;
}
int LocalAdNetwork::showRequests(std::string_view name) const {
  auto it = m->ads.find(name);
  return it == m->ads.end() ? 0 : it->second.shows;
}
// Turns true when a successful answer is delivered, not when initialize() is called.
bool LocalAdNetwork::initialized() const { return m->advertisingInitialized; }
std::string_view LocalAdNetwork::sdkKey() const { return m->sdkKey; }
std::string_view LocalAdNetwork::gameId() const { return m->gameId; }
bool LocalAdNetwork::closeFullScreen() { return m->closeNow(); }
bool LocalAdNetwork::skipFullScreen() { return m->skipNow(); }

void LocalAdNetwork::beginFrame(scene::World&) {
  // Answers first: an ad opened by one is then updated in this same frame. An ending found by the
  // update is posted, so its listener hears of it in the next frame's pass.
  m->deliver();
  m->updateFullScreen();
}

}  // namespace engine::ads
