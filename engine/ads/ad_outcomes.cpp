/*
 * Turns the text form of ad outcomes into settings for the local ad network. parseAdOutcomes cuts
 * the text at commas into items and each item at its first '=' into target and outcomes; the
 * outcomes, cut at '+', go one by one through applyOutcome, which writes them into that target's
 * UnitOutcome. The target init is handled apart, since it takes only fail and late. The first bad
 * item ends the parse with a message, and what was read before it stays in the result, so test
 * error first.
 */
#include "engine/ads/ad_outcomes.h"

#include <charconv>
#include <cmath>

namespace engine::ads {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

template <class T>
bool number(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and stops at the first character it cannot use: "3x" is refused by
  // the end test, an empty text by the error code.
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// One outcome of a target; false when it is not one.
bool applyOutcome(std::string_view word, UnitOutcome& u) {
  std::string_view arg;
  if (size_t colon = word.find(':'); colon != std::string_view::npos) {
    arg = word.substr(colon + 1);
    word = word.substr(0, colon);
  }
  if (word == "fill" && arg.empty()) {
    u.failLoads = 0;
    return true;
  }
  if ((word == "no-fill" || word == "fail-load")) {
    u.loadError = word == "no-fill" ? LoadError::NoFill : LoadError::Internal;
    if (arg.empty()) {
      u.failLoads = -1;
      return true;
    }
    // 0 is accepted and means no failures; a negative count is refused, because -1 is what the
    // form without a number stores.
    return number(arg, u.failLoads) && u.failLoads >= 0;
  }
  if (word == "fail-show" && arg.empty()) {
    u.failShow = true;
    return true;
  }
  // from_chars also reads "inf" and "nan", hence the finite test: such an answer would never come
  // due.
  if (word == "late") return number(arg, u.lateSeconds) && std::isfinite(u.lateSeconds) && u.lateSeconds >= 0;
  return false;
}

}  // namespace

AdOutcomesParse parseAdOutcomes(std::string_view text) {
  AdOutcomesParse out;
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view item = trim(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    if (item.empty()) continue;
    size_t eq = item.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == item.size()) {
      out.error = "'" + std::string(item) + "': expected target=outcome";
      return out;
    }
    std::string_view target = trim(item.substr(0, eq));
    std::string_view rest = trim(item.substr(eq + 1));
    if (target == "init") {
      UnitOutcome timing;
      bool ok = true;
      while (ok && !rest.empty()) {
        size_t plus = rest.find('+');
        std::string_view word = trim(rest.substr(0, plus));
        rest = plus == std::string_view::npos ? std::string_view{} : rest.substr(plus + 1);
        if (word == "fail") out.outcomes.failInitialization = true;
        else if (word.substr(0, 5) == "late:") ok = applyOutcome(word, timing);
        else ok = false;
      }
      if (!ok) {
        out.error = "'" + std::string(item) + "': init takes fail and late:S";
        return out;
      }
      out.outcomes.initializationLateSeconds = timing.lateSeconds;
      continue;
    }
    // A target named twice keeps one entry, so later outcomes add to or overwrite the earlier
    // ones.
    UnitOutcome& u = out.outcomes.byTarget[std::string(target)];
    while (!rest.empty()) {
      size_t plus = rest.find('+');
      std::string_view word = trim(rest.substr(0, plus));
      rest = plus == std::string_view::npos ? std::string_view{} : rest.substr(plus + 1);
      if (!applyOutcome(word, u)) {
        out.error = "'" + std::string(item) + "': unknown outcome '" + std::string(word) +
                    "' (fill, no-fill, fail-load[:N], fail-show, late:S)";
        return out;
      }
    }
  }
  return out;
}

}  // namespace engine::ads
