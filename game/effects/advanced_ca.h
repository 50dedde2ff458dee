#pragma once
// A colour-separation effect on a camera: the content's "Custom/AdvancedCA" shader
// pulls two colour channels apart (red and blue, or red and green) by `amount`.

#include <memory>

#include "engine/render/image_effect.h"

namespace engine::render {
class Material;
class Shader;
}  // namespace engine::render

namespace game {

enum class ChannelPair : int { RedBlue = 0, RedGreen = 1 };

class AdvancedCA : public engine::render::ImageEffect {
 public:
  float amount = 1.0f;                  ///< editor: handed to the shader as "_Amount"
  ChannelPair mode = ChannelPair::RedBlue;  ///< editor: picks the shader keyword

  void onRenderImage(engine::render::RenderTexture& source, engine::render::RenderTexture& destination) override;
  const engine::render::Material* material() const { return m_material.get(); }

 protected:
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  const engine::render::Shader* m_shader = nullptr;
  std::shared_ptr<engine::render::Material> m_material;
};

}  // namespace game
