/*
 * Runs the GoogleTest tests with the log and check hooks installed.
 */
#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tiptoe::test::installTestHooks();
  return RUN_ALL_TESTS();
}
