/*
 * Draws the camera image through a material built from a shader looked up in start. update selects
 * the channel pair by global keyword, and onRenderImage passes the amount along, or copies the
 * image unchanged if no shader was found.
 */
#include "game/effects/advanced_ca.h"

#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/scene/world.h"

namespace game {

using engine::render::Shader;

void AdvancedCA::start() {
  const auto* renderer = world().service<engine::render::RenderSystem>();
  if (!renderer || !renderer->supportsImageEffects()) {
    setEnabled(false);
    return;
  }
  m_shader = Shader::find("Custom/AdvancedCA");
}

void AdvancedCA::update() {
  // The keywords are global: every shader that lists them follows.
  if (mode == ChannelPair::RedBlue) {
    // One keyword goes on and the other off, so switching mode at run time doesn't leave both set.
    Shader::enableKeyword("REDBLUE");
    Shader::disableKeyword("REDGREEN");
  } else if (mode == ChannelPair::RedGreen) {
    Shader::enableKeyword("REDGREEN");
    Shader::disableKeyword("REDBLUE");
  }
}

void AdvancedCA::onRenderImage(engine::render::RenderTexture& source, engine::render::RenderTexture& destination) {
  if (!m_shader) {
    engine::render::blit(source, destination);
    return;
  }
  if (!m_material) m_material = std::make_shared<engine::render::Material>(*m_shader);
  m_material->setFloat("_Amount", amount);
  engine::render::blit(source, destination, m_material.get());
}

// The shader pointer stays, so the next rendered image after re-enabling builds a new material.
void AdvancedCA::onDisable() { m_material.reset(); }

}  // namespace game
