// Cutting the house's big static parts into pieces on a grid: nothing is lost or
// added, the pieces stay inside their cells, and they meet without cracks (every
// edge inside the surface is shared by two triangles with exactly the same ends).

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "engine/render/mesh_chunks.h"

using namespace engine;
using namespace engine::render;
using engine::render::detail::appendChunked;
using engine::render::detail::MeshChunk;

namespace {

float area(const MeshData& m) {
  float total = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    total += 0.5f * glm::length(glm::cross(b - a, c - a));
  }
  return total;
}

using Point = std::tuple<float, float, float>;
Point key(Vec3 p) { return {p.x, p.y, p.z}; }

/// Directed edges that have no partner running the other way, by exact position.
int openEdges(const MeshData& m) {
  std::map<std::pair<Point, Point>, int> edges;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      Vec3 a = m.vertices[m.indices[i + size_t(k)]].position, b = m.vertices[m.indices[i + size_t((k + 1) % 3)]].position;
      ++edges[{key(a), key(b)}];
    }
  int open = 0;
  for (const auto& [edge, count] : edges) {
    auto back = edges.find({edge.second, edge.first});
    if (back == edges.end() || back->second != count) open += count;
  }
  return open;
}

struct CutCase {
  const char* name;
  Vec3 size;
  Mat4 place;
  float cell;
};

class Chunks : public ::testing::TestWithParam<CutCase> {};

TEST_P(Chunks, KeepTheSurfaceInsideTheirCellsWithoutCracks) {
  const CutCase& c = GetParam();
  MeshData placed;
  placed.append(makeBox(c.size), c.place);
  ASSERT_EQ(openEdges(placed), 0) << "a closed box to begin with";

  MeshData out;
  std::vector<MeshChunk> chunks;
  appendChunked(placed, c.cell, out, chunks);
  ASSERT_GT(chunks.size(), 1u);
  EXPECT_NEAR(area(out), area(placed), area(placed) * 1e-5f) << "no surface lost or doubled";
  EXPECT_EQ(openEdges(out), 0) << "pieces meet at exactly the same points";

  uint32_t next = 0;
  for (const MeshChunk& chunk : chunks) {
    EXPECT_EQ(chunk.firstIndex, next) << "chunks follow each other";
    next += chunk.indexCount;
    const Vec3 size = chunk.bounds.max - chunk.bounds.min;
    EXPECT_LE(std::max({size.x, size.y, size.z}), c.cell * 1.0001f) << "a piece stays in its cell";
    for (uint32_t i = chunk.firstIndex; i < chunk.firstIndex + chunk.indexCount; ++i) {
      const Vertex& v = out.vertices[out.indices[i]];
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(v.uv, Vec2(-1e-5f))) && glm::all(glm::lessThanEqual(v.uv, Vec2(1.00001f))));
    }
  }
  EXPECT_EQ(next, out.indices.size());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Chunks,
    ::testing::Values(CutCase{"Floor", {16, 0.2f, 16}, glm::translate(Mat4(1), {0, -0.1f, 0}), 1.5f},
                      CutCase{"WallOffTheGrid", {7.3f, 2.9f, 0.2f}, glm::translate(Mat4(1), {0.37f, 1.45f, -3.1f}), 1.5f},
                      CutCase{"TurnedWall", {6, 3, 0.3f},
                              glm::rotate(glm::translate(Mat4(1), {2, 1.5f, 2}), 0.6f, Vec3(0, 1, 0)), 1.0f},
                      CutCase{"TiltedSlab", {5, 0.5f, 4},
                              glm::rotate(glm::translate(Mat4(1), {-3, 2, 1}), 0.4f, glm::normalize(Vec3(1, 0, 1))),
                              2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Chunks, AppendAfterWhatIsThereWithNeighboursInOrder) {
  MeshData out;
  out.append(makeBox(Vec3(1)), Mat4(1));
  const size_t before = out.indices.size();
  MeshData floor;
  floor.append(makePlane({4, 2}), Mat4(1));  // x -2..2, z -1..1
  std::vector<MeshChunk> chunks;
  appendChunked(floor, 1.0f, out, chunks);
  ASSERT_EQ(chunks.size(), 8u);
  EXPECT_EQ(chunks.front().firstIndex, before) << "what was in the mesh stays first";
  // Cells in x order, then z: the centres walk along x first.
  for (size_t i = 1; i < chunks.size(); ++i) {
    const Vec3 a = chunks[i - 1].bounds.center(), b = chunks[i].bounds.center();
    EXPECT_TRUE(a.x < b.x || (a.x == b.x && a.z < b.z)) << i;
  }
}

// A floor cut on a finer grid within its chunks, for light summed per vertex: the same
// chunks as without, no surface lost and no cracks, no triangle wider than a fine cell,
// and each corner stored once per chunk.
TEST(Chunks, AFinerCutKeepsTheChunksAndSharesCorners) {
  MeshData floor;
  floor.append(makeBox({6, 0.2f, 4.5f}), glm::translate(Mat4(1), {0.25f, -0.1f, 0}));
  MeshData coarse, fine;
  std::vector<MeshChunk> coarseChunks, fineChunks;
  appendChunked(floor, 1.5f, coarse, coarseChunks);
  appendChunked(floor, 1.5f, fine, fineChunks, 0.5f);
  ASSERT_EQ(fineChunks.size(), coarseChunks.size());
  for (size_t i = 0; i < fineChunks.size(); ++i) {
    EXPECT_LE(glm::distance(fineChunks[i].bounds.min, coarseChunks[i].bounds.min), 1e-5f) << i;
    EXPECT_LE(glm::distance(fineChunks[i].bounds.max, coarseChunks[i].bounds.max), 1e-5f) << i;
  }
  EXPECT_NEAR(area(fine), area(floor), area(floor) * 1e-5f);
  EXPECT_EQ(openEdges(fine), 0);
  for (size_t i = 0; i + 2 < fine.indices.size(); i += 3) {
    Vec3 lo(1e9f), hi(-1e9f);
    for (size_t k = 0; k < 3; ++k) {
      lo = glm::min(lo, fine.vertices[fine.indices[i + k]].position);
      hi = glm::max(hi, fine.vertices[fine.indices[i + k]].position);
    }
    EXPECT_LE(std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}), 0.5f + 1e-5f) << "triangle " << i / 3;
  }
  // The top face alone is 12 x 9 cells with 13 x 10 corners: far fewer vertices than
  // three per triangle.
  EXPECT_GT(fine.indices.size(), 12u * 9u * 6u);
  EXPECT_LT(fine.vertices.size() * 2, fine.indices.size());
}

}  // namespace
