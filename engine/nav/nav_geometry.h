#pragma once
// Marks a static level object as part of the navigation input: a box or a triangle
// list in the object's local space. NavSystem gathers these when a scene is built.
// Door leaves carry none: the enemy opens doors through their zones.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_area.h"
#include "engine/nav/nav_mesh_input.h"
#include "engine/scene/component.h"

namespace engine::nav {

enum class NavShape { Box, Mesh };

struct NavGeometryDesc {
  NavShape shape = NavShape::Box;
  /// Box centre and full size, in the object's local space.
  Vec3 center{0};
  Vec3 size{1};
  /// Triangle list in the object's local space (NavShape::Mesh).
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  /// False: the geometry blocks but its top is never walked on.
  bool walkable = true;
  /// Area of the walkable surfaces (a doorway may carry its own).
  uint8_t area = kWalkableArea;
};

class NavGeometry : public scene::Component {
 public:
  explicit NavGeometry(NavGeometryDesc desc = {}) : m_desc(std::move(desc)) {}
  const NavGeometryDesc& desc() const { return m_desc; }
  /// Takes effect at the next build of the navigation mesh.
  void setDesc(NavGeometryDesc desc) { m_desc = std::move(desc); }

  /// Appends this geometry at its object's current world pose.
  void appendTo(NavMeshBuildInput& input) const;

 private:
  NavGeometryDesc m_desc;
};

}  // namespace engine::nav
