/*
 * Looks up a text by its id and attaches all its translations to a label object, so the label's
 * wording can follow the language. Both localize overloads end in fill, which adds the script,
 * copies one string per language into it and shows the first language at once. An id the table
 * lacks is logged and stands in for its own text.
 */
#include "content/texts/texts.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "game/ui/text_trans_script.h"

namespace content::texts {

// Scans the rows from the top, so with a duplicate id the first row wins. The result points into
// the static table and stays valid for the whole run; null means the id is unknown.
const Entry* find(std::string_view id) {
  for (const Entry& e : table())
    if (e.id == id) return &e;
  return nullptr;
}

namespace {

// A template so that it takes table rows, string views and std::string arrays alike; text must
// hold kLanguageCount entries in the column order of the table.
template <class Texts>
game::TextTransScript& fill(engine::scene::GameObject& labelObject, const Texts& text) {
  auto& script = labelObject.addComponent<game::TextTransScript>();
  for (int i = 0; i < kLanguageCount; ++i) script.text(i)->assign(text[size_t(i)]);
  // The label is optional: an object without one still gets its script. Index 0 is the English
  // column for table rows.
  if (auto* label = labelObject.getComponent<engine::ui::Label>()) label->setText(text[0]);
  return script;
}

}  // namespace

game::TextTransScript& localize(engine::scene::GameObject& labelObject, std::string_view id) {
  if (const Entry* e = find(id)) return fill(labelObject, e->text);
  // A string_view need not end in a zero byte, so the length is passed along with the pointer.
  engine::core::logError("content.texts", "no text '%.*s' in the table (label %s)", int(id.size()), id.data(),
                         labelObject.name().c_str());
  std::array<std::string_view, kLanguageCount> fallback;
  // Every language gets the id itself, so a missing text shows up on screen as, say, "menu.foo"
  // rather than as a blank label.
  fallback.fill(id);
  return fill(labelObject, fallback);
}

// For texts put together at run time, which have no id; nothing is looked up or logged here, and
// the caller supplies every language, English first.
game::TextTransScript& localize(engine::scene::GameObject& labelObject,
                                const std::array<std::string, kLanguageCount>& text) {
  return fill(labelObject, text);
}

}  // namespace content::texts
