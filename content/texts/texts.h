#pragma once
// Every text the player reads, in the game's ten languages, in one table. Scenes are
// built with the ids of this table; each translatable label gets a TextTransScript
// whose text0 to text9 are filled from the table while the scene is built.
//
// Languages by index (the stored "Language"): 0 English, 1 Spanish, 2 French,
// 3 German, 4 Italian, 5 Portuguese, 6 Russian, 7 Ukrainian, 8 Polish, 9 Turkish.
// All of them are drawn by DejaVu Sans.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace engine::scene {
class GameObject;
}
namespace game {
class TextTransScript;
}

namespace content::texts {

inline constexpr int kLanguageCount = 10;

struct Entry {
  std::string_view id;
  std::array<std::string_view, kLanguageCount> text;
};

/// The whole table, in no particular order; ids are unique.
std::span<const Entry> table();
/// The entry of `id`, or null.
const Entry* find(std::string_view id);
/// Each language's name written in that language, for the language buttons.
const std::array<std::string_view, kLanguageCount>& languageNames();

/// Puts a TextTransScript on the label's object with the ten texts of `id`, and the
/// language-0 text in the label until the object is shown. An id missing from the
/// table is a content fault: logged ("content.texts") and the label shows the id.
game::TextTransScript& localize(engine::scene::GameObject& labelObject, std::string_view id);
/// The same with ten texts of the caller's own (a level's task).
game::TextTransScript& localize(engine::scene::GameObject& labelObject,
                                const std::array<std::string, kLanguageCount>& text);

}  // namespace content::texts
