#pragma once
// engine/nav: navigation mesh build, agents, nearest-point sampling (Recast, Detour).
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_area.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_input.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_system.h"
