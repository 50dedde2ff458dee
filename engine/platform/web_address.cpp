/*
 * Vets an address as plain text before SDL sees it: launchBrowser runs isWebAddress first and
 * stops with a log line when that fails, so a refused address does not get as far as SDL_OpenURL.
 */
#include "engine/platform/web_address.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace engine::platform {
namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isWebAddress(std::string_view address) {
  size_t rest = 0;
  if (startsWithNoCase(address, "https://")) rest = 8;
  else if (startsWithNoCase(address, "http://")) rest = 7;
  else return false;
  if (address.size() == rest || address[rest] == '/' || address[rest] == '?' || address[rest] == '#') return false;
  for (char c : address) {
    // With a signed char, UTF-8 bytes from 0x80 up would be negative and fail the <= 0x20 test.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F || c == '"' || c == '\\' || c == '`' || c == '<' || c == '>') return false;
  }
  return true;
}

bool launchBrowser(std::string_view address) {
  if (!isWebAddress(address)) {
    core::logError("platform.bad_address", "refused to open '%.*s': not an http or https address", int(address.size()),
                   address.data());
    return false;
  }
  // SDL forks and runs xdg-open with the address as its only argument: no shell sees it.
  std::string copy(address);
  if (SDL_OpenURL(copy.c_str()) != 0) {
    core::logError("platform.open_url", "could not open '%s': %s", copy.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::platform
