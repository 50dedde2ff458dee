#pragma once
// Named bones of a humanoid rig. The controller (or the animator's own description)
// maps each to the path of a child object, so game code can hold a hand or a head
// without knowing how the model's hierarchy is named.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::anim {

enum class HumanBone : uint8_t {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
  Count
};

inline constexpr int kHumanBoneCount = int(HumanBone::Count);

/// "Hips", "RightHand"... for log lines.
std::string_view humanBoneName(HumanBone bone);

/// One bone of the rig: the child object's path relative to the animator's object,
/// e.g. "Hips/Spine/Chest/RightShoulder/RightArm/RightForeArm/RightHand".
struct BoneDesc {
  HumanBone bone = HumanBone::Hips;
  std::string path;
};

}  // namespace engine::anim
