/*
 * Adds one object's box or triangle list to the navigation build input, placed by the object's
 * current world matrix.
 */
#include "engine/nav/nav_geometry.h"

#include "engine/scene/transform.h"

namespace engine::nav {

void NavGeometry::appendTo(NavMeshBuildInput& input) const {
  const Mat4& toWorld = transform().localToWorld();
  const uint8_t area = m_desc.walkable ? m_desc.area : kNotWalkableArea;
  // The box is passed as half extents: a size of 2 becomes 1.
  if (m_desc.shape == NavShape::Box) input.appendBox(toWorld, m_desc.center, m_desc.size * 0.5f, area);
  else input.appendMesh(m_desc.vertices, m_desc.indices, toWorld, area);
}

}  // namespace engine::nav
