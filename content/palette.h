#pragma once
// The looks of the house: materials by the names level files use (plaster, wood,
// tiles, carpet, glass, metal, ...) and box meshes by size, made once per scene
// build and shared by every piece that asks for the same one. Colours are chosen so
// that a dim house at night still reads: pale walls, warm floors, dark furniture.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content {

class Palette {
 public:
  /// The material of `name`. An unknown name is logged ("content.material") and
  /// gets plaster, so a typo shows as a plain wall instead of a hole.
  std::shared_ptr<engine::render::Material> material(std::string_view name);
  /// True for the names material() knows.
  static bool knows(std::string_view name);
  /// Every name material() knows.
  static const std::vector<std::string>& names();

  /// A box mesh of `size`, centred on the origin; equal sizes share one mesh.
  std::shared_ptr<engine::render::Mesh> box(engine::Vec3 size);
  /// A box mesh of `size` whose centre sits at `offset` from the origin (a door leaf
  /// whose origin is its hinge edge).
  std::shared_ptr<engine::render::Mesh> offsetBox(engine::Vec3 size, engine::Vec3 offset);
  std::shared_ptr<engine::render::Mesh> sphere(float radius);
  std::shared_ptr<engine::render::Mesh> cylinder(float radius, float height);
  std::shared_ptr<engine::render::Mesh> torus(float majorRadius, float minorRadius);

 private:
  std::map<std::string, std::shared_ptr<engine::render::Material>, std::less<>> m_materials;
  std::map<std::string, std::shared_ptr<engine::render::Mesh>> m_meshes;
};

}  // namespace content
