// The test house played from start to finish by the route script a playtester uses
// (scripts/routes/test_house.jsonl): the key in the kitchen, the living-room door, the
// hall and the stairs, the locked bedroom door upstairs, a ball picked up and thrown on
// the way, and the bed to hide in. The script only turns the view, pushes the stick
// and presses HUD buttons by name; the test watches the world frame by frame and
// reads the trace.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/session.h"
#include "game/player/first_person_controller.h"
#include "game/world/door_open_script.h"
#include "tests/support/temp_dir.h"

#ifndef TIPTOE_ROUTES_DIR
#define TIPTOE_ROUTES_DIR "scripts/routes"
#endif

namespace {

namespace fs = std::filesystem;
using engine::Vec3;
using engine::scene::GameObject;
using engine::scene::ObjectRef;
using engine::scene::World;

/// Game seconds the route takes, with the hiding view held for a while at the end.
constexpr double kRouteEnd = 20.6;
constexpr double kNever = -1;

using tiptoe::test::readFile;
using tiptoe::test::TempDir;

/// The game seconds at which each milestone of the route was first seen.
struct Milestones {
  double carrying = kNever;      ///< the ball in the hands
  double thrown = kNever;        ///< out of them again
  double key = kNever;           ///< the key collected
  double livingDoorOpen = kNever;  ///< the living-room door swung wide
  double upstairs = kNever;        ///< feet above the first floor's boards
  double lockOpened = kNever;      ///< the lock untagged or gone
  double bedroomDoorOpen = kNever;
  double inBedroom = kNever;
  double hidden = kNever;
};

/// Degrees the leaf has turned from shut about its hinge.
float leafTurn(const GameObject& leaf) { return glm::degrees(glm::angle(leaf.transform().localRotation())); }

bool insideBedroom(Vec3 feet) {
  // Upstairs, west of the bedroom wall (x = 6) by more than the capsule's radius.
  return feet.y > 2.5f && feet.x < 5.7f && feet.x > 0.0f && feet.z > 0.0f && feet.z < 6.0f;
}

/// One headless run of the route; the frames are stepped here so the world can be
/// watched between them.
class RouteRun {
 public:
  explicit RouteRun(const TempDir& dir) {
    app::Options o;
    o.headless = true;
    o.scene = "TestHouse";
    // The route proves the house can be won; the enemy, held still, stays out of it.
    o.enemyStill = true;
    o.dataDir = (dir.path / "data").string();
    o.script = std::string(TIPTOE_ROUTES_DIR) + "/test_house.jsonl";
    o.trace = (dir.path / "trace.jsonl").string();
    m_tracePath = o.trace;
    session = std::make_unique<app::GameSession>(o);
    ready = session->prepare() == app::PrepareResult::Ready;
  }

  World& world() { return session->world(); }
  GameObject& player() { return *world().findWithTag("Player"); }
  game::FirstPersonController& controller() { return *player().getComponent<game::FirstPersonController>(); }
  Vec3 feet() { return player().transform().position() - Vec3(0, 0.92f, 0); }
  double now() { return world().clock().unscaledTime(); }
  std::string trace() const { return readFile(m_tracePath); }

  /// Plays the whole route, noting each milestone as it first comes true.
  Milestones play() {
    Milestones m;
    GameObject* livingDoor = world().find("LivingRoomDoor");
    GameObject* bedroomDoor = world().find("BedroomDoor");
    GameObject* lock = world().find("Lock");
    ball = world().find("Ball") ? world().find("Ball")->ref() : ObjectRef();
    EXPECT_TRUE(livingDoor && bedroomDoor && lock && ball) << "the house lost a piece the route needs";
    if (!livingDoor || !bedroomDoor || !lock || !ball) return m;
    ballStart = ball->transform().position();
    const ObjectRef lockRef = lock->ref();
    auto* livingScript = livingDoor->getComponent<game::DoorOpenScript>();
    auto* bedroomScript = bedroomDoor->getComponent<game::DoorOpenScript>();
    auto mark = [this](double& when, bool happened) {
      if (happened && when == kNever) when = now();
    };

    while (now() + 1e-6 < kRouteEnd) {
      session->frame(0.02f);
      game::FirstPersonController& p = controller();
      mark(m.carrying, p.m_IsCarrying);
      mark(m.thrown, m.carrying != kNever && !p.m_IsCarrying);
      mark(m.key, p.m_HasKey);
      mark(m.livingDoorOpen, livingScript->isOpen && leafTurn(*livingDoor) > 95.0f);
      mark(m.upstairs, feet().y > 2.5f);
      mark(m.lockOpened, !lockRef || lockRef->tag() != "Lock");
      mark(m.bedroomDoorOpen, bedroomScript->canOpen && bedroomScript->isOpen && leafTurn(*bedroomDoor) > 95.0f);
      mark(m.inBedroom, insideBedroom(feet()));
      mark(m.hidden, p.isHidden);
      if (m.thrown != kNever && ballAfterThrow == Vec3(0)) ballAfterThrow = ball->transform().position();
    }
    return m;
  }

  std::unique_ptr<app::GameSession> session;
  bool ready = false;
  ObjectRef ball;
  Vec3 ballStart{0};
  Vec3 ballAfterThrow{0};

 private:
  std::string m_tracePath;
};

TEST(HouseRoute, TheRouteScriptTakesTheKeyOpensBothDoorsAndEndsHiddenInTheBedroom) {
  TempDir dir;
  RouteRun run(dir);
  ASSERT_TRUE(run.ready);
  const Milestones m = run.play();

  // Every milestone, in the order the house asks for them.
  EXPECT_NE(m.carrying, kNever) << "the ball was never picked up";
  EXPECT_NE(m.thrown, kNever) << "the ball was never thrown";
  EXPECT_NE(m.key, kNever) << "the key was never collected";
  EXPECT_NE(m.livingDoorOpen, kNever) << "the living-room door never swung open";
  EXPECT_NE(m.upstairs, kNever) << "the player never reached the upper floor";
  EXPECT_NE(m.lockOpened, kNever) << "the bedroom lock never opened";
  EXPECT_NE(m.bedroomDoorOpen, kNever) << "the bedroom door never swung open";
  EXPECT_NE(m.inBedroom, kNever) << "the player never stepped into the bedroom";
  EXPECT_NE(m.hidden, kNever) << "the player never hid in the bed";
  const double order[] = {m.carrying, m.thrown, m.key, m.livingDoorOpen, m.upstairs,
                          m.lockOpened, m.bedroomDoorOpen, m.inBedroom, m.hidden};
  for (size_t i = 1; i < std::size(order); ++i)
    if (order[i - 1] != kNever && order[i] != kNever) {
      EXPECT_LT(order[i - 1], order[i]) << "milestone " << i << " came early";
    }
  std::printf("route milestones (game s): carry %.2f, throw %.2f, key %.2f, living-room door %.2f, upstairs %.2f, "
              "lock %.2f, bedroom door %.2f, in the bedroom %.2f, hidden %.2f\n",
              m.carrying, m.thrown, m.key, m.livingDoorOpen, m.upstairs, m.lockOpened, m.bedroomDoorOpen, m.inBedroom,
              m.hidden);

  // The throw sent the ball across the living room, and it came down on the floor there.
  ASSERT_TRUE(run.ball);
  const Vec3 rest = run.ball->transform().position();
  EXPECT_GT(glm::length(rest - run.ballStart), 2.0f) << "the ball was dropped, not thrown";
  EXPECT_LT(rest.y, 0.5f);
  EXPECT_TRUE(rest.x > 0 && rest.x < 8 && rest.z > 6 && rest.z < 12) << "the ball left the living room";

  // The end of the route: upstairs in the bedroom, in the bed's hiding view.
  EXPECT_TRUE(insideBedroom(run.feet()));
  EXPECT_TRUE(run.controller().isHidden);
  EXPECT_FALSE(run.world().find("Lock") && run.world().find("Lock")->tag() == "Lock");

  // The trace agrees: the key icon, every scripted press taken by a live button, and
  // (the test house counts as the first level) the win on opening the lock.
  const std::string trace = run.trace();
  EXPECT_NE(trace.find("\"event\":\"item\",\"name\":\"Key\""), std::string::npos);
  EXPECT_EQ(trace.find("\"ok\":false"), std::string::npos) << "a scripted press found no live button:\n" << trace;
  for (const char* button : {"PickButton", "DropButton", "DoorButton", "LockButton", "HideButton"})
    EXPECT_NE(trace.find(std::string("\"name\":\"") + button + "\",\"ok\":true"), std::string::npos) << button;
  EXPECT_NE(trace.find("\"event\":\"win\",\"level\":1"), std::string::npos);
  EXPECT_NE(trace.find("\"event\":\"hide\",\"hidden\":true"), std::string::npos);
}

TEST(HouseRoute, TwoRunsOfTheRouteWriteTheSameTraceAndEndInTheSamePlace) {
  TempDir first, second;
  RouteRun a(first), b(second);
  ASSERT_TRUE(a.ready && b.ready);
  a.play();
  b.play();
  EXPECT_TRUE(insideBedroom(a.feet()));
  EXPECT_EQ(a.trace(), b.trace());
  EXPECT_EQ(a.feet(), b.feet());
  EXPECT_EQ(a.player().transform().rotation(), b.player().transform().rotation());
  ASSERT_TRUE(a.ball && b.ball);
  EXPECT_EQ(a.ball->transform().position(), b.ball->transform().position()) << "the thrown ball came to rest elsewhere";
}

}  // namespace

namespace {

// A level started by name on a new data folder (`tiptoe --scene 1 --script
// scripts/routes/level1.jsonl`) has the first-run settings the route was made with,
// so its route wins, as it does after a first visit to the menu.
TEST(LevelRoute, StartedByNameOnANewDataFolderWins) {
  TempDir dir("level-route");
  app::Options o;
  o.headless = true;
  o.scene = "1";
  o.enemyStill = true;
  o.seconds = 60;
  o.dataDir = (dir.path / "data").string();
  o.script = std::string(TIPTOE_ROUTES_DIR) + "/level1.jsonl";
  o.trace = (dir.path / "trace.jsonl").string();
  {
    app::GameSession session(o);
    ASSERT_EQ(session.prepare(), app::PrepareResult::Ready);
    EXPECT_EQ(session.run(), 0);
  }
  const std::string trace = readFile(dir.path / "trace.jsonl");
  EXPECT_NE(trace.find("\"name\":\"win\",\"shown\":true"), std::string::npos) << "level 1 won along its route";
  EXPECT_EQ(trace.find("\"ok\":false"), std::string::npos) << "every button the route presses was there";
}

}  // namespace
