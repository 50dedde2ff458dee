#pragma once
// Internal: cuts a large static mesh into pieces on a grid, for the static batches.
// Lights are picked per piece, so a lamp that reaches one corner of a long wall costs
// nothing on the rest of it, and a lamp far from a small piece is summed per vertex.
// Shared edges are cut at exactly the same points on both sides, so the pieces meet
// without cracks.

#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"

namespace engine::render::detail {

struct MeshChunk {
  uint32_t firstIndex = 0;  ///< into the output mesh's indices
  uint32_t indexCount = 0;
  Bounds bounds;
};

/// Appends `source` (already in world space) to `out`, cut along the planes x, y and
/// z = k * `cell`, with the triangles of each grid cell together. Adds one chunk per
/// cell that holds triangles, ordered by cell (x, then z, then y) so neighbours follow
/// each other. Vertex attributes are interpolated linearly along the cut edges.
///
/// A `vertexCell` above 0 (a whole fraction of `cell`) also cuts each chunk on that
/// finer grid: light summed per vertex then follows a lamp's fall-off across a floor
/// as closely as it does across a small crate (see assignLights' `cellRadius`).
void appendChunked(const MeshData& source, float cell, MeshData& out, std::vector<MeshChunk>& chunks,
                   float vertexCell = 0.0f);

}  // namespace engine::render::detail
