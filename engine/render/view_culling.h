#pragma once
// Internal: what a camera cannot see of a static piece, from the ways its faces turn.

#include <cmath>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/light_assignment.h"

namespace engine::render::detail {

/// Whether an orthographic camera looking along `forward` (unit length) can see any face
/// of a piece whose faces turn the ways of `normals` (bits as in light_assignment.h).
/// Faces edge on to such a view, a wall's sides seen from straight above (the minimap),
/// cover no pixel of it. Faces turned away count as seen (the test does not rely on
/// their winding).
inline bool orthographicViewSees(uint8_t normals, Vec3 forward) {
  // Under this, a face 1.5 m across is less than a fifth of a millimetre wide on the view.
  constexpr float kEdgeOn = 1e-4f;
  if (normals == kAnyNormal) return true;  // slanted faces, or faces every way
  for (int bit = 0; bit < 6; ++bit)
    if ((normals >> bit & 1u) && std::abs(forward[bit % 3]) > kEdgeOn) return true;
  return false;
}

}  // namespace engine::render::detail
