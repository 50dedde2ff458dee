#pragma once
// Internal: a small depth image of what the big static pieces of the house hide, drawn
// on the CPU each frame for a perspective camera before its draws are chosen, so walls
// and floors spare the rasteriser everything behind them.
//
// It errs one way only: a draw it calls hidden has no pixel that could show. An
// occluder marks only the low-resolution pixels its front-facing triangles cover
// wholly, with the farthest depth it has inside them; a box is hidden only when every
// pixel its outline touches holds an occluder nearer than the box's nearest corner.
// Depths are kept as 1/w (the reciprocal of the distance along the view), which is
// linear across the screen: larger is nearer, 0 is open.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine::render::detail {

class OcclusionBuffer {
 public:
  /// Pixels of the buffer, spread over the camera's viewport whatever its shape.
  static constexpr int kDefaultWidth = 256, kDefaultHeight = 144;
  /// A tile of kTile x kTile pixels keeps the farthest depth in it, for quick tests.
  static constexpr int kTile = 8;

  explicit OcclusionBuffer(int width = kDefaultWidth, int height = kDefaultHeight);

  /// Clears the buffer for a camera with this projection * view matrix (perspective;
  /// the near plane is where clip z = -w, as in OpenGL).
  void begin(const Mat4& viewProjection);
  /// Occluders are flat convex polygons of 3 or 4 corners, kPolygonSize indices each;
  /// a triangle's fourth is kNoVertex.
  static constexpr size_t kPolygonSize = 4;
  static constexpr uint32_t kNoVertex = UINT32_MAX;
  /// Draws the front-facing (counter-clockwise) polygons of world-space `vertices` as
  /// occluders; parts in front of the near plane are clipped away.
  void addOccluder(std::span<const Vec3> vertices, std::span<const uint32_t> polygons);
  /// Call after the last occluder and before tests: makes the tiles' farthest depths.
  void finish();
  /// @return false only when the world-space box is wholly behind occluders; a box
  /// reaching in front of the near plane, or off the buffer, counts as visible.
  bool boxVisible(const Bounds& box) const;

  int width() const { return m_width; }
  int height() const { return m_height; }
  /// The depth (1/w) kept at a pixel from the bottom-left; 0 where nothing occludes.
  float depthAt(int x, int y) const { return m_depth[size_t(y) * size_t(m_width) + size_t(x)]; }

 private:
  struct ScreenVertex {
    float x, y, invW;  // buffer pixels from the bottom-left, and 1/w
  };
  static constexpr int kMaxClipped = 5;  // a quad's corners and one more from the near plane
  void rasterize(std::span<const ScreenVertex> polygon);
  ScreenVertex toScreen(const Vec4& clip) const;
  bool rectHidden(int x0, int y0, int x1, int y1, float nearest) const;

  int m_width, m_height, m_tilesX, m_tilesY;
  Mat4 m_viewProjection{1};
  bool m_tilesReady = false;
  std::vector<float> m_depth;      // row-major, bottom row first
  std::vector<float> m_tileDepth;  // the farthest (smallest) depth of each tile
};

/// Appends the triangles of `mesh` (in world space) as occluder polygons: corners at one
/// place shared, and the two triangles of each flat convex quad joined into one.
void appendOccluderPolygons(const MeshData& mesh, std::vector<Vec3>& vertices, std::vector<uint32_t>& polygons);

}  // namespace engine::render::detail
