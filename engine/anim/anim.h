#pragma once
// The animator module: clips, controllers (parameters, layers, state machines),
// the Animator component and the system that plays them every frame.

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/blend_space.h"
#include "engine/anim/human_bone.h"
#include "engine/anim/name_hash.h"
