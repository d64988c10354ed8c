/*
 * Gathers SDL events into one state per frame. Handle folds each event into state_ as it arrives,
 * and Poll copies the result out, adds the gamepad's current readings and clears what counts for a
 * single frame. Presses are also remembered apart from state_, in pressesPending_ and mouseDown_,
 * so that one released again before the poll is still reported. Events meant for a frame must
 * therefore reach Handle before that frame's Poll.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <cstdint>

namespace eng {

SdlInput::SdlInput() = default;
SdlInput::~SdlInput() {
  if (pad_) SDL_GameControllerClose(pad_);
}

Key SdlInput::FromScancode(SDL_Scancode sc) {
  // The offsets work because both enums list the letters in the same unbroken order: C is 2 past A
  // in each.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  // SDL puts 0 after 9 while Key puts Alpha0 before Alpha1, so the range starts at 1 and 0 has its
  // own case below.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    default: return Key::None;
  }
}

void SdlInput::Handle(const SDL_Event& e) {
  // SDL's y grows downward from the top, so it is flipped with the height: at 720, an event at y
  // 100 becomes 620.
  const float h = state_.screenSize.y;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key k = FromScancode(e.key.keysym.scancode);
      if (k == Key::None) break;
      state_.Set(k, e.type == SDL_KEYDOWN);
      // Auto-repeat events are left out, or holding a key would queue new presses.
      if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
        uint8_t& n = pressesPending_[static_cast<size_t>(k)];
        // Stops at 255, because wrapping to 0 would lose every queued press.
        if (n < UINT8_MAX) ++n;
      }
      break;
    }
    case SDL_MOUSEMOTION:
      // SDL also sends mouse events made from touches; the finger cases below handle those, so
      // taking them here would count a finger twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      state_.mousePosition = Vec2(static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y));
      state_.mouseDelta += Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      state_.mouseButtons[static_cast<size_t>(b)] = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.type == SDL_MOUSEBUTTONDOWN) mouseDown_[static_cast<size_t>(b)] = true;
      state_.mousePosition = Vec2(static_cast<float>(e.button.x), h - static_cast<float>(e.button.y));
      break;
    }
    case SDL_MOUSEWHEEL: state_.scroll += static_cast<float>(e.wheel.y); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = static_cast<int>(e.tfinger.fingerId);
      // Finger coordinates run from 0 to 1 with y downward: (0.5, 0.25) on a 1280 by 720 screen
      // becomes (640, 540).
      const Vec2 pos(e.tfinger.x * state_.screenSize.x, (1.0f - e.tfinger.y) * state_.screenSize.y);
      auto it = std::find_if(state_.touches.begin(), state_.touches.end(), [&](const Touch& t) { return t.fingerId == id; });
      if (e.type == SDL_FINGERDOWN || it == state_.touches.end()) {
        state_.touches.push_back({id, pos, Vec2(0), TouchPhase::Began});
      } else {
        it->deltaPosition += pos - it->position;
        it->position = pos;
        // A touch that moves in the frame it began stays Began, so the motion does not hide its
        // start.
        if (e.type == SDL_FINGERUP) it->phase = TouchPhase::Ended;
        else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
      }
      break;
    default: break;
  }
}

void SdlInput::Poll(InputState& out) {
  state_.hasGamepad = pad_ != nullptr;
  if (pad_) {
    // Both tables must follow the order of GamepadAxis and GamepadButton, since the loops use one
    // index for both sides.
    static const SDL_GameControllerAxis axes[] = {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY,
                                                  SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                                                  SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    for (size_t i = 0; i < state_.padAxes.size(); ++i)
      state_.padAxes[i] = SDL_GameControllerGetAxis(pad_, axes[i]) / 32767.0f;
    static const SDL_GameControllerButton buttons[] = {
        SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
        SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
    for (size_t i = 0; i < state_.padButtons.size(); ++i)
      state_.padButtons[i] = SDL_GameControllerGetButton(pad_, buttons[i]) != 0;
  }
  // The remembered presses are added to the copy only, so state_ keeps what is really held.
  out = state_;
  out.keysPressed.reset();
  for (size_t k = 0; k < pressesPending_.size(); ++k) {
    if (pressesPending_[k] == 0) continue;
    // One press is spent per poll. Two quick taps between polls give two frames with the key held
    // and pressed, and the third frame reads it as released.
    --pressesPending_[k];
    out.keys.set(k);
    out.keysPressed.set(k);
  }
  // A flag, not a count: several clicks between two polls show as one.
  for (size_t b = 0; b < mouseDown_.size(); ++b) out.mouseButtons[b] = out.mouseButtons[b] || mouseDown_[b];
  mouseDown_ = {};
  // Per-frame quantities start again; ended touches leave, the rest become stationary.
  state_.mouseDelta = Vec2(0);
  state_.scroll = 0;
  // Runs after the copy, so the caller sees an ended touch once before it goes.
  std::erase_if(state_.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : state_.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0);
  }
}

}  // namespace eng
