#pragma once
// The game's image-effect shaders, registered by name for the camera effects that
// look them up ("Custom/AdvancedCA", "Custom/Vintage").

namespace content {

inline constexpr const char* kAdvancedCAShader = "Custom/AdvancedCA";
inline constexpr const char* kVintageShader = "Custom/Vintage";

/// Registers both shaders (again: the sources are simply replaced).
void registerEffectShaders();

}  // namespace content
