#pragma once
// engine/scene: objects, transforms, components, behaviours, the world and its frame,
// timed sequences and timed calls by name.
#include "engine/scene/behaviour.h"
#include "engine/scene/component.h"
#include "engine/scene/events.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/sequence.h"
#include "engine/scene/system.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
