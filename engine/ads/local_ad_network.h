#pragma once
// The local ad network: both SDK interfaces answered on this machine with the game's
// own house ads, drawn by the engine's UI on a canvas above everything:
//
//   interstitial    full screen, a countdown, then a close button
//   rewarded video  full screen, 15 s with a progress bar; skip after 5 s (skipped),
//                   or watched to the end (completed)
//   banner          a strip at the position asked for (the bottom left by default)
//
// While a full-screen ad shows, the game clock stands still and the sound is muted,
// as on a phone whose app lost focus, and a full-screen panel takes every pointer so
// nothing reaches the level behind it; both come back when the ad closes. The ad's own
// countdown runs on real time. Every notification is delivered in the frame's first
// stage (between frames), never inside the call that asked for it. How each request
// is answered is set by AdOutcomes (ad_outcomes.h).
//
// Add it with attach(); it must outlive the world's objects (its buttons call it).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_outcomes.h"
#include "engine/ads/advertising_sdk.h"
#include "engine/ads/mediation_sdk.h"
#include "engine/scene/system.h"

namespace engine::scene {
class World;
}

namespace engine::ads {

enum class AdKind { Interstitial, Rewarded, Banner };

struct LocalAdNetworkDesc {
  AdOutcomes outcomes;
  float interstitialCountdown = 5.0f;  ///< real seconds before the close button works
  float rewardedLength = 15.0f;        ///< real seconds of the rewarded video
  float rewardedSkipAfter = 5.0f;      ///< real seconds before the skip button works
  int canvasSortOrder = 1000;          ///< above every game canvas
};

class LocalAdNetwork : public scene::System {
 public:
  explicit LocalAdNetwork(LocalAdNetworkDesc desc = {});
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  /// Adds this as a system of the world and as its AdvertisingSdk and MediationSdk.
  void attach(scene::World& world);

  AdvertisingSdk& advertising();
  MediationSdk& mediation();

  /// What kind of house ad a placement of the advertising SDK shows (an interstitial
  /// when never said), as a network's dashboard would know it.
  void definePlacement(std::string placement, AdKind kind);

  /// How requests are answered from now on (a test may change it between requests).
  AdOutcomes& outcomes();
  UnitOutcome& outcome(std::string_view target);

  // --- what a player would see, for tests and the headless runner -------------------
  /// The full-screen ad showing: its placement or unit, or empty.
  const std::string& fullScreenShowing() const;
  bool fullScreenIsMediation() const;
  bool fullScreenIsRewarded() const;
  /// Real seconds the full-screen ad has shown.
  double fullScreenSeconds() const;
  bool bannerVisible() const;
  const std::string& bannerPlacement() const;
  BannerPosition bannerPosition() const;
  bool mediationBannerVisible(std::string_view unit) const;
  bool mediationBannerExists(std::string_view unit) const;
  /// Loads asked for of a placement or unit since the start.
  int loadRequests(std::string_view name) const;
  int showRequests(std::string_view name) const;
  bool initialized() const;
  std::string_view sdkKey() const;
  std::string_view gameId() const;
  /// The buttons of the house ad, as a tap on them would: false when not available yet.
  bool closeFullScreen();
  bool skipFullScreen();

  void beginFrame(scene::World& world) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

}  // namespace engine::ads
