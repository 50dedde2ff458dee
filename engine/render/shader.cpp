/*
 * Keeps one process-wide table of shaders and enabled keywords behind a single mutex. Registration
 * fills the table, and variant() matches a shader's keyword list against the enabled set. The
 * mutex is not recursive, so code holding it must not call another of these functions.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <mutex>

namespace engine::render {
namespace {

struct Registry {
  std::mutex mutex;
  // Shaders are never freed while the program runs, so references stay valid.
  std::vector<std::unique_ptr<Shader>> all;
  // Borrowed pointers into all, searched by name.
  std::vector<Shader*> named;
  std::vector<std::string> keywords;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

const Shader& Shader::registerShader(ShaderDesc desc) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (Shader* s : r.named) {
    if (s->m_desc.name == desc.name) {
      // Overwritten in place, so references handed out earlier see the new source too.
      s->m_desc = std::move(desc);
      ++s->m_revision;
      return *s;
    }
  }
  r.all.push_back(std::make_unique<Shader>(std::move(desc)));
  r.named.push_back(r.all.back().get());
  return *r.all.back();
}

const Shader* Shader::find(std::string_view name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (Shader* s : r.named)
    if (s->m_desc.name == name) return s;
  return nullptr;
}

void Shader::clearRegistry() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Registering an old name after this makes a new Shader at revision 0; the earlier object keeps
  // its source.
  r.named.clear();
}

void Shader::enableKeyword(std::string_view keyword) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (std::find(r.keywords.begin(), r.keywords.end(), keyword) == r.keywords.end()) r.keywords.emplace_back(keyword);
}

void Shader::disableKeyword(std::string_view keyword) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::erase_if(r.keywords, [&](const std::string& k) { return k == keyword; });
}

bool Shader::isKeywordEnabled(std::string_view keyword) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return std::find(r.keywords.begin(), r.keywords.end(), keyword) != r.keywords.end();
}

void Shader::disableAllKeywords() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.keywords.clear();
}

uint32_t Shader::variant() const {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  uint32_t bits = 0;
  // Bits follow the shader's own list: with {REDBLUE, REDGREEN} and only REDGREEN enabled, the
  // result is 2. Keywords past the 32nd have no bit and are ignored.
  for (size_t i = 0; i < m_desc.keywords.size() && i < 32; ++i)
    if (std::find(r.keywords.begin(), r.keywords.end(), m_desc.keywords[i]) != r.keywords.end()) bits |= 1u << i;
  return bits;
}

}  // namespace engine::render
