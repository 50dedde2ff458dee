/*
 * Exercises World through small scenes: loading by name or index, what a load destroys and keeps,
 * lookups, services, and the separation of two worlds. A scene is registered as a builder function
 * that runs when the scene is loaded, so each test adds its scenes, loads one and then inspects
 * the world, running frames where timing matters. In the scene load test the behaviours write to
 * one shared log, and the order of its entries shows when the switch happens.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scene/recorder.h"

using namespace engine::scene;
using tiptoe::test::Log;
using tiptoe::test::Recorder;
using testing::ElementsAre;

namespace {

// Requests a load in the middle of a frame and logs straight after the call. If loadScene switched
// at once, the new scene's entries would come before "requested"; the late step's entry shows that
// the old scene finishes its frame.
class LoadsOnUpdate : public Behaviour {
 public:
  LoadsOnUpdate(Log& log, std::string target) : m_log(log), m_target(std::move(target)) {}
  void update() override {
    world().loadScene(m_target);
    m_log.push_back("requested");
  }
  void lateUpdate() override { m_log.push_back("late after request"); }
  Log& m_log;
  std::string m_target;
};

TEST(World, SceneLoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
  Log log;  // outlives the world, whose destruction still reports
  World world;
  world.addScene("Menu", [&](World& w) {
    GameObject& keeper = w.createObject("AdsManager");
    keeper.setSurvivesSceneLoad(true);
    keeper.addComponent<Recorder>(log, "keeper");
    // The child is not marked as a survivor itself; it is kept through its parent.
    w.createObject("Child", &keeper.transform());
    w.createObject("Menu").addComponent<LoadsOnUpdate>(log, "Level");
  });
  world.addScene("Level", [&](World& w) { w.createObject("Level").addComponent<Recorder>(log, "level"); });
  world.loadSceneNow("Menu");
  world.frame(0.02f);
  EXPECT_EQ(world.activeSceneName(), "Level");
  EXPECT_EQ(world.activeSceneIndex(), 1);
  // Drops the keeper's everyday calls, matched as prefixes because rfind from position 0 can only
  // match at the start. Other keeper entries stay in, so tearing the survivor down would upset the
  // expected list.
  auto relevant = [](const Log& l) {
    Log out;
    for (auto& s : l)
      if (s.rfind("keeper.update", 0) != 0 && s.rfind("keeper.fixed", 0) != 0 && s.rfind("keeper.late", 0) != 0 &&
          s.rfind("keeper.start", 0) != 0 && s.rfind("keeper.awake", 0) != 0 && s.rfind("keeper.enable", 0) != 0)
        out.push_back(s);
    return out;
  };
  // There is no "level.start" yet, because the new scene has not had a frame of its own.
  EXPECT_THAT(relevant(log), ElementsAre("requested", "late after request", "level.awake", "level.enable"));
  EXPECT_NE(world.find("AdsManager"), nullptr);
  EXPECT_NE(world.find("Child"), nullptr) << "children of a survivor survive too";
  EXPECT_EQ(world.find("Menu"), nullptr);
  log.clear();
  world.frame(0.02f);
  EXPECT_THAT(log, testing::Not(testing::Contains("keeper.start"))) << "a survivor is not started again";
}

TEST(World, LoadByBuildIndexAndUnknownNames) {
  World world;
  world.addScene("A", [](World& w) { w.createObject("a"); });
  world.addScene("B", [](World& w) { w.createObject("b"); });
  EXPECT_TRUE(world.loadScene(1));  // outside a frame: at once
  EXPECT_EQ(world.activeSceneName(), "B");
  tiptoe::test::ExpectLog expect("scene.unknown");
  EXPECT_FALSE(world.loadScene("Nowhere"));
  EXPECT_FALSE(world.loadScene(7));
  // One report for the unknown name and one for index 7, which is past the two registered scenes.
  EXPECT_EQ(expect.count(), 2);
  EXPECT_EQ(world.activeSceneName(), "B");
}

TEST(World, FindByNameAndTagSeesActiveObjectsOnly) {
  World world;
  world.addScene("L", [](World& w) {
    GameObject& a = w.createObject("Door");
    a.setTag("Door");
    a.setActive(false);
    GameObject& b = w.createObject("Door");
    b.setTag("Door");
    b.setLayer(9);
    w.createObject("Player").setTag("Player");
  });
  world.loadSceneNow("L");
  GameObject* door = world.find("Door");
  ASSERT_NE(door, nullptr);
  // Both doors share name and tag, so the layer is what tells them apart.
  EXPECT_EQ(door->layer(), 9) << "the hidden one is skipped";
  std::vector<GameObject*> doors;
  world.findAllWithTag("Door", doors);
  EXPECT_EQ(doors.size(), 1u);
  EXPECT_EQ(world.findWithTag("Player")->name(), "Player");
  EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
}

TEST(World, ProcessWideValuesLiveOutsideScenes) {
  // Services outlive scene loads: they belong to the app, not to a scene.
  World world;
  int prefsStandIn = 42;
  // The world hands back a pointer looked up by type, so the local must stay alive while the
  // service is used.
  world.setService<int>(&prefsStandIn);
  world.addScene("A", [](World&) {});
  world.loadSceneNow("A");
  world.loadSceneNow("A");
  ASSERT_NE(world.service<int>(), nullptr);
  EXPECT_EQ(*world.service<int>(), 42);
  EXPECT_EQ(world.service<double>(), nullptr);
}

TEST(World, TwoWorldsAreIndependent) {
  World a(1), b(1);
  a.addScene("S", [](World& w) { w.createObject("x"); });
  b.addScene("S", [](World&) {});
  a.loadSceneNow("S");
  b.loadSceneNow("S");
  EXPECT_NE(a.find("x"), nullptr);
  EXPECT_EQ(b.find("x"), nullptr);
  a.setTimeScale(0);
  // Only b runs a frame, so its clock reaches 0.05 while a's stays at 0.
  b.frame(0.05f);
  EXPECT_EQ(a.time(), 0.0);
  EXPECT_NEAR(b.time(), 0.05, 1e-6);
}

}  // namespace
