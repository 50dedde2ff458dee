// Procedural shapes and merging: every triangle faces outward, normals are unit
// length, bounds match the requested size.

#include <gtest/gtest.h>

#include "engine/render/mesh.h"

using namespace engine;
using namespace engine::render;

namespace {

// Builds each shape through a plain function pointer and judges it from its vertices and indices
// alone, with no renderer involved. One test body runs once per table row, which pairs a maker
// with the half-sizes expected of it. A separate test appends two boxes to one mesh, the second
// mirrored, to see what the transform does to positions, normals and triangle order.
struct ShapeCase {
  const char* name;
  MeshData (*make)();
  Vec3 extents;
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, TrianglesFaceOutwardWithUnitNormalsAndTheRightBounds) {
  MeshData m = GetParam().make();
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // Checked before the loops below, which read vertices through these indices without a bounds
  // check.
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (const Vertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  int inward = 0, degenerate = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const Vertex& a = m.vertices[m.indices[t]];
    const Vertex& b = m.vertices[m.indices[t + 1]];
    const Vertex& c = m.vertices[m.indices[t + 2]];
    Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-9f) {
      ++degenerate;  // pole rows of spheres collapse to a point
      continue;
    }
    // The cross product points to the side where the corners run counter-clockwise, so a dot that
    // is not positive means winding and normals disagree.
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++inward;
  }
  EXPECT_EQ(inward, 0) << GetParam().name;
  EXPECT_LE(degenerate, int(m.indices.size() / 3) / 4);
  Bounds b = m.bounds();
  // Extents are half-sizes: the torus reaches 0.5 + 0.1 = 0.6 in x and z, but only 0.1 in y.
  EXPECT_NEAR(b.extents().x, GetParam().extents.x, 1e-3f);
  EXPECT_NEAR(b.extents().y, GetParam().extents.y, 1e-3f);
  EXPECT_NEAR(b.extents().z, GetParam().extents.z, 1e-3f);
  EXPECT_NEAR(glm::length(b.center()), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    All, Shapes,
    ::testing::Values(ShapeCase{"box", [] { return makeBox({2, 1, 4}); }, {1, 0.5f, 2}},
                      ShapeCase{"plane", [] { return makePlane({3, 2}); }, {1.5f, 0, 1}},
                      ShapeCase{"sphere", [] { return makeSphere(0.5f); }, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"cylinder", [] { return makeCylinder(0.5f, 2); }, {0.5f, 1, 0.5f}},
                      ShapeCase{"capsule", [] { return makeCapsule(0.3f, 1.8f); }, {0.3f, 0.9f, 0.3f}},
                      ShapeCase{"torus", [] { return makeTorus(0.5f, 0.1f); }, {0.6f, 0.1f, 0.6f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshData, AppendMovesVerticesAndKeepsWindingUnderMirroring) {
  MeshData merged;
  merged.append(makeBox(Vec3(1)), glm::translate(Mat4(1), {10, 0, 0}));
  // Scaling x by -1 turns counter-clockwise triangles clockwise, so append must reverse their
  // order. The y scale of 2 lifts the top from 0.5 to 1.
  merged.append(makeBox(Vec3(1)), glm::scale(Mat4(1), {-1, 2, 1}));
  ASSERT_EQ(merged.vertices.size(), 48u);
  ASSERT_EQ(merged.indices.size(), 72u);
  Bounds b = merged.bounds();
  EXPECT_NEAR(b.max.x, 10.5f, 1e-5f);
  EXPECT_NEAR(b.max.y, 1.0f, 1e-5f);
  for (size_t t = 0; t < merged.indices.size(); t += 3) {
    const Vertex& a = merged.vertices[merged.indices[t]];
    const Vertex& c1 = merged.vertices[merged.indices[t + 1]];
    const Vertex& c2 = merged.vertices[merged.indices[t + 2]];
    Vec3 face = glm::cross(c1.position - a.position, c2.position - a.position);
    EXPECT_GT(glm::dot(face, a.normal), 0) << "triangle " << t / 3;
    EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-5f);
  }
}

}  // namespace
