/*
 * Translates SDL scancodes to engine keys, by offset for the letter, digit and function-key runs
 * and by a switch for the rest.
 */
#include "engine/platform/key_map.h"

#include <SDL.h>

namespace engine::platform::detail {

using input::Key;

// The offsets need Key's letters, Num1 to Num9 and F1 to F12 to run without gaps in SDL's order:
// the scancode for C is 2 past A, so it gives Key::A + 2.
Key keyFromScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return Key(int(Key::A) + (scancode - SDL_SCANCODE_A));
  // SDL orders the digit row 1..9 then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return Key(int(Key::Num1) + (scancode - SDL_SCANCODE_1));
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return Key(int(Key::F1) + (scancode - SDL_SCANCODE_F1));
  switch (scancode) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // a phone's back key
    case SDL_SCANCODE_PAUSE: return Key::Pause;
    case SDL_SCANCODE_RETURN: return Key::Return;
    // Both enter keys write to the same Key, so the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    // Platform::handleEvent passes no key state on for None.
    default: return Key::None;
  }
}

}  // namespace engine::platform::detail
