/*
 * Copies the build's advertising settings into the manager and names its placements to the local
 * ad network. Control passes from the build settings through the manager's class-wide values to a
 * fresh object, while the placement definitions are a separate step that needs only the network.
 */
#include "content/prefabs/ads.h"

#include "content/build_settings.h"
#include "engine/ads/local_ad_network.h"
#include "engine/scene/world.h"
#include "game/ads/ads_manager.h"

namespace content {

engine::scene::GameObject& buildAdsManager(engine::scene::World& world) {
  // The class-wide values are settings of the build; they are handed over before the
  // manager wakes, which is when the remote switch starts.
  const BuildSettings& settings = buildSettings(world);
  game::ADSManager::remoteSwitchUrl = settings.remoteSwitchUrl;
  game::ADSManager::mediationSdkKey = settings.mediationSdkKey;
  game::ADSManager::mediationInterstitialUnit = settings.mediationInterstitialUnit;
  game::ADSManager::mediationRewardedUnit = settings.mediationRewardedUnit;
  game::ADSManager::mediationBannerUnit = settings.mediationBannerUnit;

  engine::scene::GameObject& object = world.createObject("ADSManager");
  game::ADSManager& manager = object.addComponent<game::ADSManager>();
  // Unlike the class-wide values above, these two go through the component, so they can only be
  // set once it exists.
  manager.gameId = settings.gameId;
  manager._bannerPosition = engine::ads::BannerPosition::BottomLeft;
  return object;
}

void defineAdPlacements(engine::ads::LocalAdNetwork& network) {
  using engine::ads::AdKind;
  // The ids come from the manager's own constants, so renaming a placement there keeps both sides
  // in step.
  network.definePlacement(game::ADSManager::interstitialPlacement, AdKind::Interstitial);
  network.definePlacement(game::ADSManager::rewardedPlacement, AdKind::Rewarded);
  network.definePlacement(game::ADSManager::bannerPlacement, AdKind::Banner);
}

}  // namespace content
