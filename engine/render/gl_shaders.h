#pragma once
// Internal: the renderer's own GLSL ES 3.00 shaders (the version line is added for
// the context at hand).

namespace engine::render::detail {

// The lit shader is compiled in variants (see GlDevice::litProgram): DIR_LIGHTS,
// POINT_LIGHTS and SPOT_LIGHTS count the lights of each kind; UNLIT, TEXTURED,
// WORLD_UV, SPECULAR and FOG are defined or not. A software rasteriser runs both sides
// of every branch, so what a draw does not use is left out entirely. Directional
// light is summed per vertex (exact on the house's flat faces); point and spot lights
// per pixel.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec3 u_ambient;
#if DIR_LIGHTS > 0
uniform vec3 u_dirToLight[DIR_LIGHTS];
uniform vec3 u_dirColor[DIR_LIGHTS];
#endif
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_diffuse;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_uv = a_uv;
  v_diffuse = u_ambient;
#if DIR_LIGHTS > 0
  vec3 n = normalize(v_normal);
  for (int i = 0; i < DIR_LIGHTS; ++i) v_diffuse += u_dirColor[i] * max(dot(n, u_dirToLight[i]), 0.0);
#endif
  gl_Position = u_viewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
uniform vec4 u_baseColor;
uniform sampler2D u_texture;
uniform float u_tiling;
uniform vec3 u_emissive;
uniform float u_specular;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;  // start, 1 / (end - start)
#if POINT_LIGHTS > 0
uniform vec4 u_pointPos[POINT_LIGHTS];    // xyz, w: 1 / range
uniform vec3 u_pointColor[POINT_LIGHTS];
#endif
#if SPOT_LIGHTS > 0
uniform vec4 u_spotPos[SPOT_LIGHTS];      // xyz, w: 1 / range
uniform vec3 u_spotColor[SPOT_LIGHTS];
uniform vec4 u_spotDir[SPOT_LIGHTS];      // the way it shines, w: cos of the outer cone
uniform float u_spotInner[SPOT_LIGHTS];   // cos of the inner cone
#endif
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_diffuse;
out vec4 fragColor;

vec3 n;
vec3 toEye;
vec3 diffuse;
vec3 highlight;

void addLight(vec3 color, vec3 d, float invRange, float cone) {
  float dist = length(d);
  vec3 l = d / max(dist, 1e-4);
  float x = clamp(1.0 - dist * invRange, 0.0, 1.0);
  float ndl = max(dot(n, l), 0.0);
  float att = x * x;
#if SPOT_LIGHTS > 0
  att *= cone;
#endif
  diffuse += color * (ndl * att);
#ifdef SPECULAR
  float h = max(dot(n, normalize(l + toEye)), 0.0);
  h *= h;
  h *= h;
  h *= h;
  h *= h;
  h *= h;  // ^32
  highlight += color * (ndl > 0.0 ? h * att * u_specular : 0.0);
#endif
}

void main() {
  vec4 albedo = u_baseColor;
#ifdef TEXTURED
#ifdef WORLD_UV
  vec3 a = abs(v_normal);
  vec2 uv = (a.y >= a.x && a.y >= a.z) ? v_world.xz : (a.x >= a.z ? v_world.zy : v_world.xy);
#else
  vec2 uv = v_uv;
#endif
  albedo *= texture(u_texture, uv * u_tiling);
#endif
  vec3 color = albedo.rgb;
#if !defined(UNLIT)
  n = normalize(v_normal);
  diffuse = v_diffuse;
  highlight = vec3(0.0);
#ifdef SPECULAR
  toEye = normalize(u_cameraPos - v_world);
#endif
#if POINT_LIGHTS > 0
  for (int i = 0; i < POINT_LIGHTS; ++i) addLight(u_pointColor[i], u_pointPos[i].xyz - v_world, u_pointPos[i].w, 1.0);
#endif
#if SPOT_LIGHTS > 0
  for (int i = 0; i < SPOT_LIGHTS; ++i) {
    vec3 d = u_spotPos[i].xyz - v_world;
    float cone = smoothstep(u_spotDir[i].w, u_spotInner[i], dot(-normalize(d), u_spotDir[i].xyz));
    addLight(u_spotColor[i], d, u_spotPos[i].w, cone);
  }
#endif
  color = albedo.rgb * diffuse + highlight;
#endif
  color += u_emissive;
#ifdef FOG
  float f = clamp((length(v_world - u_cameraPos) - u_fogRange.x) * u_fogRange.y, 0.0, 1.0);
  color = mix(color, u_fogColor, f);
#endif
  fragColor = vec4(color, albedo.a);
}
)";

// A triangle that covers the viewport, from gl_VertexID alone.
inline constexpr const char* kFullscreenVertex = R"(
out vec2 uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kEffectPrelude = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
in vec2 uv;
out vec4 fragColor;
)";

inline constexpr const char* kCopyFragment = R"(
void main() { fragColor = texture(_MainTex, uv); }
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec4 a_posUv;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec4 a_shape;  // offset from the rect centre, half size
layout(location = 3) in vec2 a_extra;  // corner radius, mode
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shape;
out vec2 v_extra;
void main() {
  v_uv = a_posUv.zw;
  v_color = a_color;
  v_shape = a_shape;
  v_extra = a_extra;
  gl_Position = vec4(a_posUv.x / u_screen.x * 2.0 - 1.0, 1.0 - a_posUv.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shape;
in vec2 v_extra;
out vec4 fragColor;
void main() {
  vec4 t = texture(u_texture, v_uv);
  vec4 c = v_color;
  if (v_extra.y > 0.5) c.a *= t.r;  // coverage: text and plain rectangles
  else c *= t;
  float r = v_extra.x;
  if (r > 0.0) {
    vec2 q = abs(v_shape.xy) - v_shape.zw + vec2(r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = c;
}
)";

}  // namespace engine::render::detail
