#include "game/ads/ads_manager.h"

#include "engine/scene/world.h"

namespace game {

ADSManager* ADSManager::instance = nullptr;
bool ADSManager::adsSwitchedOff = false;

void ADSManager::awake() {
  if (!instance) instance = this;
}

void ADSManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void ADSManager::ShowSimpleAd() { world().trace().write("ad_request", {{"kind", "interstitial"}}); }
void ADSManager::ShowRewardedVideo() { world().trace().write("ad_request", {{"kind", "rewarded"}}); }
void ADSManager::ShowBanner() { world().trace().write("ad_request", {{"kind", "banner_show"}}); }
void ADSManager::HideBanner() { world().trace().write("ad_request", {{"kind", "banner_hide"}}); }

}  // namespace game
