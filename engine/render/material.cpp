/*
 * Finds image-effect shaders by name and keeps a material's uniforms as a flat list of named
 * four-component values. The setters go through slot(), which finds or appends an entry; the
 * getters go through findProperty(), which never adds one. Getters ignore the stored type, and a
 * missing name reads as zero.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"
#include "engine/render/shader.h"

namespace engine::render {

std::shared_ptr<Material> Material::fromShader(std::string_view shaderName) {
  const Shader* shader = Shader::find(shaderName);
  if (!shader) {
    core::logError("render.no_shader", "no shader named '%.*s'", int(shaderName.size()), shaderName.data());
    return nullptr;
  }
  return std::make_shared<Material>(*shader);
}

// An existing entry keeps its place and takes the new type. The reference points into the vector,
// so use it before the next append.
Material::Property& Material::slot(std::string_view name, PropertyType type) {
  for (Property& p : m_properties) {
    if (p.name == name) {
      p.type = type;
      return p;
    }
  }
  m_properties.push_back({std::string(name), type, Vec4(0)});
  return m_properties.back();
}

const Material::Property* Material::findProperty(std::string_view name) const {
  for (const Property& p : m_properties)
    if (p.name == name) return &p;
  return nullptr;
}

void Material::setFloat(std::string_view name, float value) { slot(name, PropertyType::Float).value = Vec4(value, 0, 0, 0); }
void Material::setColor(std::string_view name, Vec4 value) { slot(name, PropertyType::Color).value = value; }
void Material::setInt(std::string_view name, int value) {
  // Stored as a float, so whole numbers are exact only up to 16777216 either side of zero.
  slot(name, PropertyType::Int).value = Vec4(float(value), 0, 0, 0);
}

float Material::getFloat(std::string_view name) const {
  const Property* p = findProperty(name);
  return p ? p->value.x : 0.0f;
}
Vec4 Material::getColor(std::string_view name) const {
  const Property* p = findProperty(name);
  return p ? p->value : Vec4(0);
}
int Material::getInt(std::string_view name) const {
  const Property* p = findProperty(name);
  return p ? int(p->value.x) : 0;
}
bool Material::hasProperty(std::string_view name) const { return findProperty(name) != nullptr; }

}  // namespace engine::render
