#pragma once
// Named image-effect shaders that the game's content registers, and the global shader
// keywords. A shader is a GLSL ES 3.00 fragment body; the renderer wraps it with:
//   uniform sampler2D _MainTex;      // the source image
//   uniform vec4 _MainTex_TexelSize; // (1/width, 1/height, width, height)
//   in vec2 uv;                      // 0..1 over the image
//   out vec4 fragColor;
// and, for each keyword the shader lists that is enabled, `#define KEYWORD 1`.
// Material properties become uniforms of the same name ("_Amount" -> uniform float _Amount).
//
// The table and the keywords are process-wide, like the content they come from: a
// keyword is global and affects every shader that lists it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct ShaderDesc {
  std::string name;      ///< "Custom/Vintage"
  std::string fragment;  ///< body with a main() writing fragColor
  /// Keywords that select variants of this shader ("REDBLUE", "REDGREEN").
  std::vector<std::string> keywords;
};

class Shader {
 public:
  /// Adds (or replaces the source of) a named shader. @return the shader.
  static const Shader& registerShader(ShaderDesc desc);
  /// @return the shader registered under `name`, or null.
  static const Shader* find(std::string_view name);
  /// Forgets every registered shader (tests); pointers handed out stay valid.
  static void clearRegistry();

  static void enableKeyword(std::string_view keyword);
  static void disableKeyword(std::string_view keyword);
  static bool isKeywordEnabled(std::string_view keyword);
  static void disableAllKeywords();

  const std::string& name() const { return m_desc.name; }
  const std::string& fragment() const { return m_desc.fragment; }
  const std::vector<std::string>& keywords() const { return m_desc.keywords; }
  /// Bit i set when keywords()[i] is enabled now: picks the compiled variant.
  uint32_t variant() const;
  /// Changes whenever the source is replaced, so compiled programs are redone.
  uint32_t revision() const { return m_revision; }

  explicit Shader(ShaderDesc desc) : m_desc(std::move(desc)) {}

 private:
  ShaderDesc m_desc;
  uint32_t m_revision = 0;
};

}  // namespace engine::render
