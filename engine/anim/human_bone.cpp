/*
 * Names bones by indexing a constant table, with no allocation.
 */
#include "engine/anim/human_bone.h"

namespace engine::anim {

std::string_view humanBoneName(HumanBone bone) {
  // The enum value is the index, so entries must keep the order of HumanBone.
  static constexpr std::string_view kNames[kHumanBoneCount] = {
      "Hips",          "Spine",         "Chest",        "Neck",         "Head",         "LeftUpperArm",
      "LeftLowerArm",  "LeftHand",      "RightUpperArm", "RightLowerArm", "RightHand",   "LeftUpperLeg",
      "LeftLowerLeg",  "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot"};
  return bone < HumanBone::Count ? kNames[size_t(bone)] : std::string_view("?");
}

}  // namespace engine::anim
