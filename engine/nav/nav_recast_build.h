#pragma once
// Internal to engine/nav: the Recast pipeline from a triangle soup to Detour tile data.

#include "engine/nav/nav_mesh_input.h"
#include "engine/nav/nav_mesh_settings.h"

namespace engine::nav::detail {

/// Detour tile data allocated with dtAlloc; the caller hands it to a dtNavMesh or frees it.
struct DetourTileData {
  unsigned char* data = nullptr;
  int size = 0;
  int polygonCount = 0;
};

/// Checks the input and settings, voxelizes, and builds one tile of Detour data.
/// @return false (and logs a "nav.*" line) on bad input or a failed stage.
bool buildDetourTile(const NavMeshBuildInput& input, const NavMeshSettings& settings, DetourTileData& out);

}  // namespace engine::nav::detail
