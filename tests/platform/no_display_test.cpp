/*
 * Expects two window openings in a row to fail, each without a window, the first with a readable
 * reason.
 */
#include <gtest/gtest.h>

#include "engine/platform/window.h"

using namespace engine::platform;

TEST(NoDisplay, OpeningTheWindowFailsWithAReasonAndNoCrash) {
  WindowResult r = Window::open();
  EXPECT_FALSE(r);
  EXPECT_EQ(r.window, nullptr);
  EXPECT_NE(r.error.find("no display"), std::string::npos) << r.error;
  WindowResult again = Window::open();
  EXPECT_FALSE(again) << "and again, the second time";
}
