#pragma once
// The advertisement manager: one for the whole run, reached through `instance`. It
// drives the advertising SDK (ads by placement name) and, as its fallback, the
// ad-mediation SDK (ads by ad unit identifier): both start loading at start-up, a
// failed load is retried after 2^min(6, n) seconds, a shown ad is loaded again, and
// what the advertising SDK cannot show is asked of the mediation SDK. The stored
// "AdsRemoved" stops it from showing ads on request. Its remote switch sequence
// sets `adsSwitchedOff`, which the callers read before they ask for an interstitial.
//
// Errors go to the log with fixed texts; the player never sees one.

#include <cstdint>
#include <string>
#include <string_view>
#include <functional>
#include <vector>

#include "engine/ads/advertising_sdk.h"
#include "engine/ads/sdk_event.h"
#include "engine/scene/behaviour.h"

namespace engine::ads {
class MediationSdk;
}

namespace game {

class ADSManager : public engine::scene::Behaviour,
                   public engine::ads::InitializationListener,
                   public engine::ads::LoadListener,
                   public engine::ads::ShowListener {
 public:
  /// The registered manager of this run, or null while none exists.
  static ADSManager* instance;
  /// Set by the remote switch: no interstitial is asked for while true. Never stored.
  static bool adsSwitchedOff;

  // Class-wide configuration: the placements are the game's own names; the rest are
  // settings of the build, handed over by the scene content before the manager wakes.
  static std::string remoteSwitchUrl;
  static std::string interstitialPlacement;  ///< "Interstitial_Android"
  static std::string rewardedPlacement;      ///< "Rewarded_Android"
  static std::string bannerPlacement;        ///< "Banner_Android"
  static std::string mediationRewardedUnit;
  static std::string mediationInterstitialUnit;
  static std::string mediationBannerUnit;
  static std::string mediationSdkKey;

  // Values set with the scene content.
  std::string gameId;
  engine::ads::BannerPosition _bannerPosition = engine::ads::BannerPosition::BottomLeft;

  // Consecutive failed loads of each loader; they only choose the retry delay.
  int32_t primaryInterstitialAttempts = 0;
  int32_t primaryRewardedAttempts = 0;
  int32_t mediationInterstitialAttempts = 0;
  int32_t mediationRewardedAttempts = 0;

  // --- operations ---------------------------------------------------------------------
  void ShowSimpleAd();
  void ShowAd();
  void ShowRewardedVideo();
  void ShowRewardAd();
  void ShowBanner();
  void HideBanner();
  void ShowPrimaryBannerAd();
  void LoadPrimaryBanner();
  void LoadPrimaryInterAd();
  void LoadPrimaryRewardAd();
  /// Needs no manager: shows the mediation interstitial when it is ready.
  static void ShowMediationInter();
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();

  /// The timed sequence that reads the remote switch document once (remote_switch.cpp).
  engine::scene::Sequence RemoteSwitchSequence();

  /// True once this manager found another registered and took itself out.
  bool removed() const { return m_removed; }

  // --- advertising SDK notifications --------------------------------------------------
  void onInitializationComplete() override;
  void onInitializationFailed(engine::ads::InitializationError error, std::string_view message) override;
  void onAdLoaded(std::string_view placement) override;
  void onAdFailedToLoad(std::string_view placement, engine::ads::LoadError error, std::string_view message) override;
  void onShowFailure(std::string_view placement, engine::ads::ShowError error, std::string_view message) override;
  void onShowStart(std::string_view placement) override;
  void onShowClick(std::string_view placement) override;
  void onShowComplete(std::string_view placement, engine::ads::ShowCompletionState state) override;

  /// Longest part of the switch document that goes into the log.
  static constexpr size_t kLoggedResponseLength = 256;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void LoadMediationInterstitial();
  void LoadMediationRewarded();
  /// A timed call of `loader` after 2^min(6, attempts) seconds.
  void scheduleRetry(const char* loader, int32_t attempts);
  void removeSelf();
  bool adsRemoved() const;
  void trace(const char* event, const char* key, std::string_view name, std::string_view result);

  engine::ads::AdvertisingSdk* m_sdk = nullptr;
  engine::ads::MediationSdk* m_mediation = nullptr;
  // Undo the subscriptions to the mediation SDK when the manager ends.
  std::vector<std::function<void()>> m_unsubscribe;
  bool m_removed = false;
};

}  // namespace game
