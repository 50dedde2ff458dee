#include "content/effect_shaders.h"

#include "engine/render/shader.h"

namespace content {

void registerEffectShaders() {
  using engine::render::Shader;
  // Colour separation: under REDBLUE the red image moves _Amount pixels to the right
  // and the blue image as far to the left; under REDGREEN red and green do. With
  // neither keyword the picture passes through.
  Shader::registerShader({.name = kAdvancedCAShader,
                          .fragment = "uniform float _Amount;\n"
                                      "void main() {\n"
                                      "  vec2 o = vec2(_Amount * _MainTex_TexelSize.x, 0.0);\n"
                                      "  vec4 c = texture(_MainTex, uv);\n"
                                      "#if defined(REDBLUE)\n"
                                      "  c.r = texture(_MainTex, uv - o).r;\n"
                                      "  c.b = texture(_MainTex, uv + o).b;\n"
                                      "#elif defined(REDGREEN)\n"
                                      "  c.r = texture(_MainTex, uv - o).r;\n"
                                      "  c.g = texture(_MainTex, uv + o).g;\n"
                                      "#endif\n"
                                      "  fragColor = vec4(c.rgb, 1.0);\n"
                                      "}\n",
                          .keywords = {"REDBLUE", "REDGREEN"}});
  // Vintage: the picture leans towards yellow, then cyan, then magenta, each by its
  // level (0 leaves it alone, 1 gives the colour itself).
  Shader::registerShader({.name = kVintageShader,
                          .fragment = "uniform float _YellowLevel;\n"
                                      "uniform float _CyanLevel;\n"
                                      "uniform float _MagentaLevel;\n"
                                      "uniform vec4 _Yellow;\n"
                                      "uniform vec4 _Cyan;\n"
                                      "uniform vec4 _Magenta;\n"
                                      "void main() {\n"
                                      "  vec3 c = texture(_MainTex, uv).rgb;\n"
                                      "  c = mix(c, _Yellow.rgb, _YellowLevel);\n"
                                      "  c = mix(c, _Cyan.rgb, _CyanLevel);\n"
                                      "  c = mix(c, _Magenta.rgb, _MagentaLevel);\n"
                                      "  fragColor = vec4(c, 1.0);\n"
                                      "}\n"});
}

}  // namespace content
