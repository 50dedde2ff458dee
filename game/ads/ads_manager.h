#pragma once
// The advertisement manager: one for the whole run, reached through `instance`.
// For now each request only goes into the run's trace; the ad network comes later.

#include "engine/scene/behaviour.h"

namespace game {

class ADSManager : public engine::scene::Behaviour {
 public:
  /// The manager of this run, or null while none exists. Callers test it first.
  static ADSManager* instance;
  /// Set by the remote switch: no interstitial is asked for while true.
  static bool adsSwitchedOff;

  void ShowSimpleAd();
  void ShowRewardedVideo();
  void ShowBanner();
  void HideBanner();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace game
