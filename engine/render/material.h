#pragma once
// Materials. A surface material (the default) lights a mesh: base colour, an optional
// texture (often one of the procedural patterns), emissive colour, transparency.
// A material made from a named shader is for image effects: its float, colour and int
// properties become that shader's uniforms when it is blitted.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine::render {

class Shader;

/// How a surface material maps its texture.
enum class UvMode : uint8_t {
  Mesh,   ///< the mesh's uv times tiling
  World,  ///< world position on the plane facing the normal, times tiling (per metre):
          ///< boxes of any size share one material and the pattern stays the same scale
};

struct MaterialDesc {
  Vec4 baseColor{1};  ///< alpha below 1 only shows with transparent
  std::shared_ptr<Texture> texture;  ///< multiplied with baseColor; none for plain colour
  UvMode uvMode = UvMode::Mesh;
  float tiling = 1.0f;
  Vec3 emissive{0};  ///< added after lighting, unaffected by fog darkening
  bool transparent = false;  ///< blended after the opaque objects (glass)
  bool unlit = false;  ///< base colour as is (markers, sky)
  float specular = 0.0f;  ///< strength of the highlight (0: none, and cheaper to draw)
  /// The texture is a two-colour checker (makeChecker with these cells and colours):
  /// the renderer works it out per pixel, filtered over the pixel's footprint, instead
  /// of reading texels, which costs a software rasteriser far more. 0: sample the texture.
  int checkerCells = 0;
  Vec3 checkerA{1}, checkerB{1};
};

class Material {
 public:
  explicit Material(MaterialDesc desc = {}) : m_desc(std::move(desc)) {}
  static std::shared_ptr<Material> create(MaterialDesc desc = {}) {
    return std::make_shared<Material>(std::move(desc));
  }
  /// A material for the named image-effect shader. @return null, with a log line
  /// ("render.no_shader"), when no shader has that name.
  static std::shared_ptr<Material> fromShader(std::string_view shaderName);
  explicit Material(const Shader& shader) : m_shader(&shader) {}

  MaterialDesc& desc() { return m_desc; }
  const MaterialDesc& desc() const { return m_desc; }
  /// The image-effect shader, or null for a surface material.
  const Shader* shader() const { return m_shader; }

  // Shader properties (uniforms by name). Setting an existing name does not allocate.
  void setFloat(std::string_view name, float value);
  void setColor(std::string_view name, Vec4 value);
  void setVector(std::string_view name, Vec4 value) { setColor(name, value); }
  void setInt(std::string_view name, int value);
  float getFloat(std::string_view name) const;
  Vec4 getColor(std::string_view name) const;
  int getInt(std::string_view name) const;
  bool hasProperty(std::string_view name) const;

  enum class PropertyType : uint8_t { Float, Color, Int };
  struct Property {
    std::string name;
    PropertyType type = PropertyType::Float;
    Vec4 value{0};
  };
  /// In the order they were first set.
  const std::vector<Property>& properties() const { return m_properties; }

 private:
  Property& slot(std::string_view name, PropertyType type);
  const Property* findProperty(std::string_view name) const;

  MaterialDesc m_desc;
  const Shader* m_shader = nullptr;
  std::vector<Property> m_properties;
};

}  // namespace engine::render
