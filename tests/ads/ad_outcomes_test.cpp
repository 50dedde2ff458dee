// The --ads text: every outcome of the syntax, and clear errors for the rest.

#include <gtest/gtest.h>

#include "engine/ads/ad_outcomes.h"

namespace {

using engine::ads::LoadError;
using engine::ads::parseAdOutcomes;

TEST(AdOutcomes, EveryOutcomeOfTheSyntax) {
  // One entry has a space before its target and the others have none; both forms must parse. A
  // plus sign joins two outcomes for the same target.
  auto p = parseAdOutcomes(
      "interstitial=fail-load, rewarded=late:3+fail-show,banner=no-fill:2,3f9a1c7e5b2d8046=fail-load:1,init=fail");
  ASSERT_EQ(p.error, "");
  const auto& by = p.outcomes.byTarget;
  // A bare fail-load gives -1, a failure without a count; a number after the colon limits it, as
  // no-fill:2 does below.
  EXPECT_EQ(by.at("interstitial").failLoads, -1);
  EXPECT_EQ(by.at("interstitial").loadError, LoadError::Internal);
  EXPECT_TRUE(by.at("rewarded").failShow);
  EXPECT_FLOAT_EQ(by.at("rewarded").lateSeconds, 3.0f);
  EXPECT_EQ(by.at("rewarded").failLoads, 0);
  EXPECT_EQ(by.at("banner").failLoads, 2);
  EXPECT_EQ(by.at("banner").loadError, LoadError::NoFill);
  // A target may also be a single ad unit's id instead of a kind of ad.
  EXPECT_EQ(by.at("3f9a1c7e5b2d8046").failLoads, 1);
  EXPECT_TRUE(p.outcomes.failInitialization);
  EXPECT_TRUE(parseAdOutcomes("").error.empty());
}

TEST(AdOutcomes, MistakesAreNamed) {
  // Covers a missing "=", target or outcome, a missing, negative or non-numeric delay, a negative
  // count and unknown outcome words.
  for (const char* bad : {"interstitial", "=fill", "interstitial=", "rewarded=late", "rewarded=late:-1",
                          "rewarded=late:x", "banner=fail-load:-2", "banner=sometimes", "init=fill"}) {
    auto p = parseAdOutcomes(bad);
    EXPECT_FALSE(p.error.empty()) << bad;
  }
  // The message has to quote the word it rejects.
  EXPECT_NE(parseAdOutcomes("banner=sometimes").error.find("sometimes"), std::string::npos);
}

}  // namespace
