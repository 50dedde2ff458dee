#pragma once
// engine/physics: colliders, rigid bodies, joints, layers, ray and sphere casts, trigger
// volumes and the character controller, on Bullet.
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
