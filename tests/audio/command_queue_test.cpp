/*
 * Checks the queue that carries commands from one pushing thread to one draining thread. A push
 * into a full queue returns false and leaves the waiting items alone, and drain hands them over in
 * push order. The last test runs the same promise through a playing source, where only the final
 * volume matters.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/audio/command_queue.h"
#include "tests/audio/audio_fixture.h"

using engine::audio::CommandQueue;
using namespace tiptoe::test;

namespace {

TEST(CommandQueue, RefusesWhenFullAndKeepsOrder) {
  CommandQueue<int, 4> q;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.push(i));
  EXPECT_FALSE(q.push(99));
  std::vector<int> got;
  EXPECT_EQ(q.drain([&](int x) { got.push_back(x); }), 4u);
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(q.push(4));  // wraps around the ring
  q.drain([&](int x) { got.push_back(x); });
  EXPECT_EQ(got.back(), 4);
  EXPECT_EQ(q.size(), 0u);
}

TEST(CommandQueue, OneProducerOneConsumerThread) {
  // What the device does: the main thread pushes, the audio thread drains.
  CommandQueue<uint32_t, 64> q;
  constexpr uint32_t kCount = 200000;
  std::atomic<bool> inOrder{true};
  std::thread consumer([&] {
    uint32_t expected = 0;
    while (expected < kCount)
      q.drain([&](uint32_t x) {
        if (x != expected) inOrder = false;
        ++expected;
      });
  });
  // i moves on only after an accepted push, so a full queue means a retry. Skipping a refused
  // value would leave the consumer waiting forever for kCount items.
  for (uint32_t i = 0; i < kCount;)
    if (q.push(i)) ++i;
  consumer.join();
  EXPECT_TRUE(inOrder);
}

TEST_F(AudioWorld, AFullQueueInSilentModeLosesNothing) {
  source->setClip(constantClip(0.5f, 44100));
  source->play();
  for (int i = 0; i < 10000; ++i) source->setVolume(float(i % 100) / 100.0f);
  source->setVolume(0.5f);
  frames(2);
  // Clip 0.5 x final volume 0.5. Had the last setVolume been lost, the 0.99 before it would give
  // 0.495.
  EXPECT_FLOAT_EQ(left().back(), 0.25f);
}

}  // namespace
