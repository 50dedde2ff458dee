// The remote advertisement switch: a document on the game's web site that turns the
// interstitials off for a run. Read once when a manager is created; what its body says
// is read by remote_switch_body.cpp.

#include <string>

#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "engine/scene/world.h"
#include "game/ads/ads_manager.h"
#include "game/ads/remote_switch.h"

namespace game {

engine::scene::Sequence ADSManager::RemoteSwitchSequence() {
  namespace net = engine::net;
  auto* client = world().service<net::WebClient>();
  net::WebRequest request = client ? client->get(remoteSwitchUrl) : net::WebRequest();
  engine::core::logInfo("ads.switch", "Started");
  world().trace().write("switch", {{"started", true}});

  co_await engine::scene::waitUntil(&net::WebRequest::isDone, &request);

  const std::string text = request.text();
  const std::string shown = loggableSwitchBody(text, kLoggedResponseLength);
  engine::core::logInfo("ads.switch", "%s", shown.c_str());
  if (text.empty() && !request.error().empty())
    engine::core::logInfo("ads.switch", "request failed: %s", request.error().c_str());
  const SwitchAnswer answer = readSwitchBody(text);
  if (answer == SwitchAnswer::Break) {
    engine::core::logInfo("ads.switch", "Break");
    world().trace().write("switch", {{"break", true}});
    request.release();
    co_return;
  }
  adsSwitchedOff = answer == SwitchAnswer::Off;
  world().trace().write("switch", {{"value", adsSwitchedOff}});
  engine::core::logInfo("ads.switch", "%s", shown.c_str());
  request.release();
}

}  // namespace game
