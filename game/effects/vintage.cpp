/*
 * Passes three levels and three colours to a shader and draws the camera image through it. start
 * finds the shader, or disables the effect where image effects are unsupported; the material is
 * made on the first image that needs it.
 */
#include "game/effects/vintage.h"

#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/scene/world.h"

namespace game {

void Vintage::start() {
  const auto* renderer = world().service<engine::render::RenderSystem>();
  if (!renderer || !renderer->supportsImageEffects()) {
    setEnabled(false);
    return;
  }
  m_shader = engine::render::Shader::find("Custom/Vintage");
}

void Vintage::onRenderImage(engine::render::RenderTexture& source, engine::render::RenderTexture& destination) {
  if (!m_shader) {
    engine::render::blit(source, destination);
    return;
  }
  if (!m_material) m_material = std::make_shared<engine::render::Material>(*m_shader);
  // Set again for each image, so changes to the fields while running show at once.
  m_material->setFloat("_YellowLevel", yellowLevel);
  m_material->setFloat("_CyanLevel", cyanLevel);
  m_material->setFloat("_MagentaLevel", magentaLevel);
  m_material->setColor("_Yellow", yellowColour);
  m_material->setColor("_Cyan", cyanColour);
  m_material->setColor("_Magenta", magentaColour);
  engine::render::blit(source, destination, m_material.get());
}

// Dropping the material is enough to reset, as onRenderImage makes another when it finds none.
void Vintage::onDisable() { m_material.reset(); }

}  // namespace game
