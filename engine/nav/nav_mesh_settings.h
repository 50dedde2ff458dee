#pragma once
// How finely the level is sampled and what kind of walker the mesh is built for.

namespace engine::nav {

struct NavMeshSettings {
  /// Horizontal voxel size, metres. At 0.15 or coarser, stairs drop out of the mesh.
  float cellSize = 0.1f;
  /// Vertical voxel size, metres.
  float cellHeight = 0.05f;
  /// Clearance kept from walls and drops, metres (rounded up to whole cells).
  float agentRadius = 0.3f;
  /// Headroom the walker needs, metres.
  float agentHeight = 1.8f;
  /// Highest step walked up or down, metres. Stairs of 0.18 m risers need more than
  /// twice the rise, because a tread edge sees the step above and the step below.
  float agentMaxClimb = 0.4f;
  /// Steepest walkable slope, degrees.
  float agentMaxSlope = 45.0f;
  /// Islands smaller than this many square metres are dropped (table tops, ledges).
  float minRegionArea = 0.64f;
  /// Regions smaller than this many square metres merge into their neighbours.
  float mergeRegionArea = 4.0f;
  /// Longest polygon edge along walls, metres (0: no limit).
  float maxEdgeLength = 1.2f;
  /// How far a simplified wall outline may stray from the voxels, in cells.
  float maxSimplificationError = 1.3f;
};

}  // namespace engine::nav
