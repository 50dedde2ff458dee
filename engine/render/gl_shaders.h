#pragma once
// Internal: the renderer's own GLSL ES 3.00 shaders (the version line is added for
// the context at hand).

namespace engine::render::detail {

// The lit shader is compiled in variants (see GlDevice::litProgram): DIR_LIGHTS,
// VERTEX_LIGHTS, POINT_LIGHTS and SPOT_LIGHTS count the lights of each kind; UNLIT,
// TEXTURED, WORLD_UV, CHECKER (the texture is a checker drawn in the shader), SPECULAR
// and FOG are defined or not. A software rasteriser runs
// both sides of every branch, so what a draw does not use is left out entirely.
// Directional light is summed per vertex (exact on the house's flat faces), and so are
// the lights far from the object compared with its size (see light_assignment.h);
// the object's near point and spot lights per pixel. Fog grows with the distance
// along the view direction, which is linear across a triangle, so it is worked out
// per vertex together with everything else a pixel would only add or scale by: the
// base colour, the light summed per vertex and the emissive colour come to the pixel
// already fogged, and a pixel lit by nothing of its own does one multiply and one add.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_models[MAX_INSTANCES];  // one per instance: alike objects draw in one call
uniform mat4 u_viewProj;
uniform vec4 u_baseColor;
uniform vec3 u_emissive;
uniform vec3 u_ambient;
#if DIR_LIGHTS > 0
uniform vec3 u_dirToLight[DIR_LIGHTS];
uniform vec3 u_dirColor[DIR_LIGHTS];
#endif
#if VERTEX_LIGHTS > 0
uniform vec4 u_vertexPos[VERTEX_LIGHTS];    // xyz, w: 1 / range
uniform vec3 u_vertexColor[VERTEX_LIGHTS];
uniform vec4 u_vertexDir[VERTEX_LIGHTS];    // the way it shines, w: cos of the outer cone (-2: all round)
uniform float u_vertexCone[VERTEX_LIGHTS];  // 1 / (cos inner - cos outer)
#endif
#ifdef FOG
uniform vec4 u_fogPlane;  // fog amount from a world position: 0 at the start, 1 at the end
uniform vec3 u_fogColor;
#endif
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_diffuse;  // base colour times the light summed here, fogged
out vec4 v_add;      // rgb: emissive and fog colour to add; a: what fog leaves of the pixel's own light
void main() {
  mat4 model = u_models[gl_InstanceID];
  vec4 world = model * vec4(a_position, 1.0);
  v_world = world.xyz;
  // Unit length here: across a flat face it stays so; across a curved one it shrinks
  // by under 1% between vertices, not worth a square root per pixel.
  vec3 n = normalize(transpose(inverse(mat3(model))) * a_normal);
  v_normal = n;
#ifdef WORLD_UV
  // The texture laid on the world plane the face turns to most: a face is flat, so its
  // plane, and the position on it, are linear across the triangle.
  vec3 a = abs(n);
  v_uv = (a.y >= a.x && a.y >= a.z) ? v_world.xz : (a.x >= a.z ? v_world.zy : v_world.xy);
#else
  v_uv = a_uv;
#endif
#ifdef UNLIT
  vec3 light = vec3(1.0);
#else
  vec3 light = u_ambient;
#endif
#if DIR_LIGHTS > 0
  for (int i = 0; i < DIR_LIGHTS; ++i) light += u_dirColor[i] * max(dot(n, u_dirToLight[i]), 0.0);
#endif
#if VERTEX_LIGHTS > 0
  for (int i = 0; i < VERTEX_LIGHTS; ++i) {
    vec3 d = u_vertexPos[i].xyz - v_world;
    float d2 = dot(d, d);
    float inv = inversesqrt(max(d2, 1e-8));
    vec3 l = d * inv;
    float x = clamp(1.0 - d2 * inv * u_vertexPos[i].w, 0.0, 1.0);
    float c = clamp((dot(-l, u_vertexDir[i].xyz) - u_vertexDir[i].w) * u_vertexCone[i], 0.0, 1.0);
    light += u_vertexColor[i] * (max(dot(n, l), 0.0) * x * x * c * c * (3.0 - 2.0 * c));
  }
#endif
#ifdef FOG
  float fog = clamp(dot(u_fogPlane, world), 0.0, 1.0);
  float keep = 1.0 - fog;
  v_add = vec4(u_emissive * keep + u_fogColor * fog, keep);
#else
  float keep = 1.0;
  v_add = vec4(u_emissive, 1.0);
#endif
  v_diffuse = u_baseColor.rgb * light * keep;
  gl_Position = u_viewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
uniform vec4 u_baseColor;
uniform sampler2D u_texture;
uniform float u_tiling;
uniform float u_specular;
uniform vec3 u_cameraPos;
#ifdef CHECKER
uniform vec3 u_checkerA;
uniform vec3 u_checkerB;
uniform float u_checkerCells;
#endif
#if POINT_LIGHTS > 0
uniform vec4 u_pointPos[POINT_LIGHTS];    // xyz, w: 1 / range
uniform vec3 u_pointColor[POINT_LIGHTS];
#endif
#if SPOT_LIGHTS > 0
uniform vec4 u_spotPos[SPOT_LIGHTS];      // xyz, w: 1 / range
uniform vec3 u_spotColor[SPOT_LIGHTS];
uniform vec4 u_spotDir[SPOT_LIGHTS];      // the way it shines, w: cos of the outer cone
uniform float u_spotCone[SPOT_LIGHTS];    // 1 / (cos inner - cos outer)
#endif
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_diffuse;
in vec4 v_add;
out vec4 fragColor;

vec3 n;
vec3 toEye;
float nDotEye;
vec3 diffuse;
vec3 highlight;

// d: from the surface to the light, inv: 1 / its length, nd: n . d, cone: 1 for a point
// light. The light's unit vector is never formed: each dot product with it is one with d,
// scaled by inv.
void addLight(vec3 color, vec3 d, float inv, float nd, float invRange, float cone) {
  float d2inv = dot(d, d) * inv;  // the distance
  float x = clamp(1.0 - d2inv * invRange, 0.0, 1.0);
  float ndl = nd * inv;
  float att = x * x * cone;
  diffuse += color * (max(ndl, 0.0) * att);
#ifdef SPECULAR
  // n . normalize(l + e) for unit l and e: (n.l + n.e) / sqrt(2 + 2 l.e).
  float h = max((ndl + nDotEye) * inversesqrt(max(2.0 + 2.0 * dot(d, toEye) * inv, 1e-6)), 0.0);
  h *= h;
  h *= h;
  h *= h;
  h *= h;
  h *= h;  // ^32
  highlight += color * (ndl > 0.0 ? h * att : 0.0);
#endif
}

void main() {
  vec3 color = v_diffuse;
  float alpha = u_baseColor.a;
#if !defined(UNLIT) && (POINT_LIGHTS > 0 || SPOT_LIGHTS > 0)
#define PIXEL_LIGHTS 1
  n = v_normal;
  diffuse = vec3(0.0);
  highlight = vec3(0.0);
#ifdef SPECULAR
  toEye = normalize(u_cameraPos - v_world);
  nDotEye = dot(n, toEye);
#endif
#if POINT_LIGHTS > 0
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 d = u_pointPos[i].xyz - v_world;
    float inv = inversesqrt(max(dot(d, d), 1e-8));
    addLight(u_pointColor[i], d, inv, dot(n, d), u_pointPos[i].w, 1.0);
  }
#endif
#if SPOT_LIGHTS > 0
  for (int i = 0; i < SPOT_LIGHTS; ++i) {
    vec3 d = u_spotPos[i].xyz - v_world;
    float inv = inversesqrt(max(dot(d, d), 1e-8));
    float c = clamp((-dot(d, u_spotDir[i].xyz) * inv - u_spotDir[i].w) * u_spotCone[i], 0.0, 1.0);
    addLight(u_spotColor[i], d, inv, dot(n, d), u_spotPos[i].w, c * c * (3.0 - 2.0 * c));
  }
#endif
  color += u_baseColor.rgb * diffuse * v_add.a;
#endif
#ifdef TEXTURED
  vec2 uv = v_uv;
#ifdef CHECKER
  // The checker texture worked out here, averaged over the pixel's footprint (a box
  // filter: the integral of the square wave over the pixel), so it neither flickers far
  // away nor blurs close up. Cell (0, 0) has the first colour.
  vec2 p = uv * (u_tiling * u_checkerCells);
  vec2 w = fwidth(p) + 1e-4;
  vec2 s = 2.0 * (abs(fract((p - 0.5 * w) * 0.5) - 0.5) - abs(fract((p + 0.5 * w) * 0.5) - 0.5)) / w;
  vec4 texel = vec4(mix(u_checkerA, u_checkerB, 0.5 - 0.5 * s.x * s.y), 1.0);
#else
  vec4 texel = texture(u_texture, uv * u_tiling);
#endif
  color *= texel.rgb;
  alpha *= texel.a;
#endif
#ifdef PIXEL_LIGHTS
  color += highlight * (u_specular * v_add.a);
#endif
  fragColor = vec4(color + v_add.rgb, alpha);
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
// What is alike at every corner of a rectangle or glyph (its colour, half size, corner
// radius and mode) is flat: a software rasteriser then interpolates only the texture
// position and the offset from the centre, per pixel.
out vec2 v_uv;
out vec2 v_offset;
flat out vec4 v_color;
flat out vec4 v_extra;  // half size, corner radius, mode
void main() {
  v_uv = a_posUv.zw;
  v_offset = a_shape.xy;
  v_color = a_color;
  v_extra = vec4(a_shape.zw, a_extra);
  gl_Position = vec4(a_posUv.x / u_screen.x * 2.0 - 1.0, 1.0 - a_posUv.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec2 v_offset;
flat in vec4 v_color;
flat in vec4 v_extra;
out vec4 fragColor;
// v_extra.w, the mode: 0 an image, 1 glyph coverage, 2 plain colour. A software
// rasteriser skips a branch that no pixel of a block takes, so plain rectangles fetch
// no texel.
void main() {
  vec4 c = v_color;
  if (v_extra.w < 1.5) {
    vec4 t = texture(u_texture, v_uv);
    if (v_extra.w > 0.5) c.a *= t.r;
    else c *= t;
  }
  float r = v_extra.z;
  if (r > 0.0) {
    vec2 q = abs(v_offset) - v_extra.xy + vec2(r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = c;
}
)";

}  // namespace engine::render::detail
