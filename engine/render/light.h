#pragma once
// Lights: a directional light (moonlight through the windows), point lights (lamps),
// spot lights (the torch the player carries). Ambient light and fog are the
// renderer's environment settings. A spot or directional light shines along its
// object's forward (-Z).

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::render {

class RenderSystem;

enum class LightType : uint8_t { Directional, Point, Spot };

struct LightDesc {
  LightType type = LightType::Point;
  Vec3 color{1};
  float intensity = 1.0f;
  float range = 10.0f;  ///< metres; no light beyond (point and spot)
  float spotAngle = 40.0f;  ///< whole cone, degrees
  float innerSpotAngle = 25.0f;  ///< full brightness inside this cone
};

class Light : public scene::Component {
 public:
  explicit Light(const LightDesc& desc = {}) : m_desc(desc) {}
  LightDesc& desc() { return m_desc; }
  const LightDesc& desc() const { return m_desc; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  LightDesc m_desc;
  RenderSystem* m_system = nullptr;
};

}  // namespace engine::render
