#pragma once
// A vintage tint on a camera: the content's "Custom/Vintage" shader leans the picture
// towards a yellow, a cyan and a magenta, each by its own level.

#include <memory>

#include "engine/core/math.h"
#include "engine/render/image_effect.h"

namespace engine::render {
class Material;
class Shader;
}  // namespace engine::render

namespace game {

class Vintage : public engine::render::ImageEffect {
 public:
  const engine::Vec4 yellowColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  const engine::Vec4 cyanColour{0.0f, 1.0f, 1.0f, 1.0f};
  const engine::Vec4 magentaColour{1.0f, 0.0f, 1.0f, 1.0f};
  float yellowLevel = 0.01f;   ///< editor
  float cyanLevel = 0.03f;     ///< editor
  float magentaLevel = 0.04f;  ///< editor

  void onRenderImage(engine::render::RenderTexture& source, engine::render::RenderTexture& destination) override;
  const engine::render::Material* material() const { return m_material.get(); }

 protected:
  void start() override;
  void onDisable() override;

 private:
  const engine::render::Shader* m_shader = nullptr;
  std::shared_ptr<engine::render::Material> m_material;
};

}  // namespace game
