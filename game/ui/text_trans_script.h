#pragma once
// A translatable label: holds its text in each of the ten languages and writes the
// one of the stored "Language" into the label on its own object each time the object
// is shown. A label applies a new language only when it is next shown.

#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace engine::ui {
class Label;
}

namespace game {

class TextTransScript : public engine::scene::Behaviour {
 public:
  // Declared in the order the scene content has always listed them: language 2
  // comes before language 1.
  std::string text0;
  std::string text2;
  std::string text1;
  std::string text3;
  std::string text4;
  std::string text5;
  std::string text6;
  std::string text7;
  std::string text8;
  std::string text9;

  /// Writes the current language's text into the label; a language outside 0 to 9
  /// leaves the label as it is.
  void UpdateLang();

  /// The text of language `index` (0 to 9), or null outside that range.
  const std::string* text(int index) const;
  std::string* text(int index);

 protected:
  void onEnable() override;

 private:
  engine::scene::ComponentRef<engine::ui::Label> label;
};

}  // namespace game
