// Look: the two control schemes' sources, the sensitivities from the store, pitch limits.

#include <cmath>

#include "game/ui/settings_keys.h"
#include "tests/game/game_fixture.h"

namespace tiptoe::test {
namespace {

namespace keys = game::SettingsKeys;

// Gives -180 to 180 degrees: forward (1, 0, 0) reads 90. A difference of two readings jumps by 360
// when the turn crosses straight behind, so compare only small turns near the front.
float yawDegrees(const GameObject& o) {
  const Vec3 f = o.transform().forward();
  return std::atan2(f.x, -f.z) * engine::kRadToDeg;  // 0 ahead (-Z), positive to the right
}
// The clamp keeps a rounding error just past 1 from making asin return NaN. The result folds at
// the vertical: a camera tipped 100 degrees up would read 80.
float pitchDegrees(const GameObject& o) {
  const Vec3 f = o.transform().forward();
  return std::asin(engine::clampf(f.y, -1, 1)) * engine::kRadToDeg;
}

struct SchemeCase {
  int contrType;
  bool touchPad;      ///< the axes come from the touch pad (else the cross-platform input)
  float yawPerFrame;  ///< degrees for Horizontal1 = 0.5 at sensitivity 20
  float pitchPerFrame;
};

class LookScheme : public GameFixture, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(LookScheme, SameAxisValueTurnsTwentyTimesLessUnderSwipe) {
  const SchemeCase c = GetParam();
  prefs.setFloat(keys::kSensitivity, 20.0f);
  prefs.setInt(keys::kControlType, c.contrType);
  load();
  frame();
  // Type 0 reads the touch pad and type 1 the standard input. Choosing the references here lets
  // the same steps drive both schemes.
  engine::input::VirtualInput& used = c.touchPad ? input.touchPad() : input.standard();
  engine::input::VirtualInput& other = c.touchPad ? input.standard() : input.touchPad();
  other.setAxis("Horizontal1", 1.0f);  // the other source is not read
  used.setAxis("Horizontal1", 0.5f);
  used.setAxis("Vertical1", 0.5f);
  // Both angles are read before the single measured frame, so the checks are on the change and not
  // on the starting view.
  const float yaw = yawDegrees(*playerObject);
  const float pitch = pitchDegrees(*camera);
  frame();
  EXPECT_NEAR(yawDegrees(*playerObject) - yaw, c.yawPerFrame, 1e-3f);
  EXPECT_NEAR(pitchDegrees(*camera) - pitch, c.pitchPerFrame, 1e-3f);
  EXPECT_NEAR(pitchDegrees(*playerObject), 0.0f, 1e-4f) << "the body only turns about the vertical";
}

// Pitch uses 0.6 of the sensitivity: 20 × 0.6 × 0.5 gives 6 degrees a frame for the joystick, and
// a twentieth of that, 0.3, for swipe.
INSTANTIATE_TEST_SUITE_P(Schemes, LookScheme,
                         ::testing::Values(SchemeCase{0, true, 0.5f, 0.3f},     // swipe: 20 × 0.5 / 20
                                           SchemeCase{1, false, 10.0f, 6.0f}));  // joystick: 20 × 0.5

class PlayerLook : public GameFixture {};

TEST_F(PlayerLook, PitchStaysWithinNinetyDegreesEachWay) {
  // At full stick this pitches 40 × 0.6 = 24 degrees a frame, so 85 is reached in four frames and
  // the rest of the 30 push against the limit. Going from one limit to the other takes eight.
  prefs.setFloat(keys::kSensitivity, 40.0f);
  prefs.setInt(keys::kControlType, 1);
  load();
  frame();
  // The game's player looks at most 85 degrees up or down, within the 90 of the default.
  const float maxPitch = player->m_MouseLook.MaximumX, minPitch = player->m_MouseLook.MinimumX;
  ASSERT_LE(maxPitch, 90.0f);
  ASSERT_GE(minPitch, -90.0f);
  input.standard().setAxis("Vertical1", 1.0f);
  float highest = -1000;
  for (int i = 0; i < 30; ++i) {
    frame();
    highest = std::max(highest, pitchDegrees(*camera));
    // Checked in each frame and not just at the end, so that an overshoot corrected a frame later
    // would fail too.
    ASSERT_LE(pitchDegrees(*camera), maxPitch + 1e-3f);
  }
  EXPECT_NEAR(highest, maxPitch, 1e-2f);
  input.standard().setAxis("Vertical1", -1.0f);
  for (int i = 0; i < 30; ++i) {
    frame();
    ASSERT_GE(pitchDegrees(*camera), minPitch - 1e-3f);
  }
  EXPECT_NEAR(pitchDegrees(*camera), minPitch, 1e-2f);
  // ClampPitch returns a quaternion that is not of unit length. Left like that on the camera, it
  // would stretch the hold point's offset, so the distance is compared with the length of the
  // local position.
  EXPECT_NEAR(glm::length(holdPoint->transform().position() - camera->transform().position()),
              glm::length(holdPoint->transform().localPosition()), 1e-4f)
      << "the camera's rotation stays a rotation";
}

TEST(MouseLookClamp, ClampPitchLimitsTheAngleWithoutRenormalising) {
  game::MouseLook look;
  look.MinimumX = -30;
  look.MaximumX = 60;
  const Quat up80 = glm::angleAxis(80 * engine::kDegToRad, Vec3(1, 0, 0));
  // 80 degrees is cut to the maximum of 60. The result has w = 1 and x = tan(30°), about 0.577,
  // where a unit quaternion would have w = 0.866; that is why the angle is read back as 2 ×
  // atan(x).
  const Quat clamped = look.ClampPitch(up80);
  EXPECT_FLOAT_EQ(clamped.w, 1.0f) << "not renormalised";
  EXPECT_NEAR(2 * std::atan(clamped.x) * engine::kRadToDeg, 60.0f, 1e-3f);
  // An angle inside the limits keeps its size but also comes back scaled to w = 1, so x is
  // tan(-5°) and not sin(-5°).
  const Quat down10 = glm::angleAxis(-10 * engine::kDegToRad, Vec3(1, 0, 0));
  EXPECT_NEAR(2 * std::atan(look.ClampPitch(down10).x) * engine::kRadToDeg, -10.0f, 1e-3f);
}

// With stored false the key is left unset and value is not used.
struct SensitivityCase {
  bool stored;
  float value;
  float expected;
};

class StartSensitivity : public GameFixture, public ::testing::WithParamInterface<SensitivityCase> {};

// An absent key reads 0, which the HUD's slider raises to its minimum of 0.5.
TEST_P(StartSensitivity, LevelStartClampsAndStoresTheSliderValue) {
  const SensitivityCase c = GetParam();
  if (c.stored) prefs.setFloat(keys::kSensitivity, c.value);
  prefs.setFloat(keys::kVolume, 0.5f);
  // Deliberately above the slider's top. The 1 expected below must show up both in the store and
  // on the music source, while the effects volume of 0.5 passes through unchanged.
  prefs.setFloat(keys::kMusicVolume, 2.0f);
  load();
  frame();
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kSensitivity), c.expected);
  EXPECT_FLOAT_EQ(hud->sensitivitySlider->value(), c.expected);
  EXPECT_FLOAT_EQ(hud->sensitivitySlider->maxValue(), 40.0f);
  EXPECT_FLOAT_EQ(player->m_MouseLook.XSensitivity, c.expected);
  EXPECT_FLOAT_EQ(player->m_MouseLook.YSensitivity, c.expected * 0.6f);
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kMusicVolume), 1.0f) << "the music slider tops out at 1";
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 1.0f);
  EXPECT_FLOAT_EQ(effects->volume(), 0.5f);
}

// 55 is cut to the maximum of 40, 12.5 lies in range and is kept, and the absent key ends at 0.5.
INSTANTIATE_TEST_SUITE_P(Values, StartSensitivity,
                         ::testing::Values(SensitivityCase{true, 55.0f, 40.0f}, SensitivityCase{true, 12.5f, 12.5f},
                                           SensitivityCase{false, 0.0f, 0.5f}));

}  // namespace
}  // namespace tiptoe::test
