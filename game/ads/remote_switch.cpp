// The remote advertisement switch: a document on the game's web site that turns the
// interstitials off for a run. Read once when a manager is created.

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "engine/scene/world.h"
#include "game/ads/ads_manager.h"

namespace game {
namespace {

// The response as it may go into the log: at most a bounded length, with line ends
// and other control bytes written out, so a remote document cannot forge log lines.
std::string loggable(std::string_view text) {
  std::string out;
  const size_t shown = std::min(text.size(), ADSManager::kLoggedResponseLength);
  for (size_t i = 0; i < shown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace

engine::scene::Sequence ADSManager::RemoteSwitchSequence() {
  namespace net = engine::net;
  auto* client = world().service<net::WebClient>();
  net::WebRequest request = client ? client->get(remoteSwitchUrl) : net::WebRequest();
  engine::core::logInfo("ads.switch", "Started");
  world().trace().write("switch", {{"started", true}});

  co_await engine::scene::waitUntil(&net::WebRequest::isDone, &request);

  const std::string text = request.text();
  const std::string shown = loggable(text);
  engine::core::logInfo("ads.switch", "%s", shown.c_str());
  if (text.empty() && !request.error().empty())
    engine::core::logInfo("ads.switch", "request failed: %s", request.error().c_str());
  if (text.empty() || text.find("!DOCTYPE") != std::string::npos || text.find("!doctype") != std::string::npos) {
    engine::core::logInfo("ads.switch", "Break");
    world().trace().write("switch", {{"break", true}});
    request.release();
    co_return;
  }
  adsSwitchedOff = text == "off";
  world().trace().write("switch", {{"value", adsSwitchedOff}});
  engine::core::logInfo("ads.switch", "%s", shown.c_str());
  request.release();
}

}  // namespace game
