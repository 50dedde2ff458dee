#pragma once
// What the game asks of an ad-mediation SDK that addresses its ads by ad unit
// identifier: an SDK key, initialization, a banner per unit, interstitials and
// rewarded ads with their notifications. Notifications arrive on the main thread
// between frames. Implemented here by the local ad network (local_ad_network.h).

#include <string>
#include <string_view>

#include "engine/ads/advertising_sdk.h"
#include "engine/ads/sdk_event.h"

namespace engine::ads {

struct SdkConfiguration {
  bool initialized = true;
};
struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  double revenue = 0;
};
struct ErrorInfo {
  int code = 0;
  std::string message;
};
struct Reward {
  std::string label;
  int amount = 0;
};
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

class MediationSdk {
 public:
  virtual ~MediationSdk() = default;

  SdkEvent<const SdkConfiguration&> onSdkInitializedEvent;

  struct InterstitialEvents {
    SdkEvent<std::string_view, const AdInfo&> onAdLoadedEvent;
    SdkEvent<std::string_view, const ErrorInfo&> onAdLoadFailedEvent;
    SdkEvent<std::string_view, const ErrorInfo&, const AdInfo&> onAdDisplayFailedEvent;
    SdkEvent<std::string_view, const AdInfo&> onAdHiddenEvent;
  } interstitial;

  struct RewardedEvents {
    SdkEvent<std::string_view, const AdInfo&> onAdLoadedEvent;
    SdkEvent<std::string_view, const ErrorInfo&> onAdLoadFailedEvent;
    SdkEvent<std::string_view, const AdInfo&> onAdDisplayedEvent;
    SdkEvent<std::string_view, const AdInfo&> onAdClickedEvent;
    SdkEvent<std::string_view, const AdInfo&> onAdRevenuePaidEvent;
    SdkEvent<std::string_view, const AdInfo&> onAdHiddenEvent;
    SdkEvent<std::string_view, const ErrorInfo&, const AdInfo&> onAdDisplayFailedEvent;
    SdkEvent<std::string_view, const Reward&, const AdInfo&> onAdReceivedRewardEvent;
  } rewarded;

  /// Handed over before initialize.
  virtual void setSdkKey(std::string_view key) = 0;
  /// Initializes without a list of ad units; onSdkInitializedEvent follows.
  virtual void initializeSdk() = 0;

  virtual void createBanner(std::string_view unit, BannerPosition position) = 0;
  virtual void setBannerBackgroundColor(std::string_view unit, Color color) = 0;
  virtual void showBanner(std::string_view unit) = 0;
  virtual void hideBanner(std::string_view unit) = 0;

  /// One loaded or load-failed notification follows.
  virtual void loadInterstitial(std::string_view unit) = 0;
  virtual bool isInterstitialReady(std::string_view unit) const = 0;
  /// A hidden or display-failed notification follows. Empty placement and custom
  /// data mean none.
  virtual void showInterstitial(std::string_view unit, std::string_view placement = {},
                                std::string_view customData = {}) = 0;

  virtual void loadRewardedAd(std::string_view unit) = 0;
  virtual bool isRewardedAdReady(std::string_view unit) const = 0;
  virtual void showRewardedAd(std::string_view unit, std::string_view placement = {},
                              std::string_view customData = {}) = 0;
};

}  // namespace engine::ads
