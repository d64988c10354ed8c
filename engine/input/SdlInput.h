#pragma once
// Input source fed by SDL events (keyboard, mouse, touch, gamepad). The app hands
// every event to Handle(); Poll() gives the frame's state.
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>

#include "engine/input/Input.h"

namespace eng {

class SdlInput final : public InputSource {
 public:
  SdlInput();
  ~SdlInput() override;
  void Handle(const SDL_Event& e);
  void SetScreenSize(int w, int h) { state_.screenSize = Vec2(static_cast<float>(w), static_cast<float>(h)); }
  void Poll(InputState& state) override;
  static Key FromScancode(SDL_Scancode sc);

 private:
  InputState state_;
  // Presses of each key (repeats of a held key not counted) that no frame has shown
  // yet. Each frame shows one: the key reads as held and pressed in it even when it was
  // released before the poll, so a tap between two frames is a press, and two taps
  // between two frames are presses in two frames in a row.
  std::array<uint8_t, static_cast<size_t>(Key::Count)> pressesPending_{};
  // Mouse buttons that went down since the last poll: a click released before the frame
  // reads it still shows as held for that one frame.
  std::array<bool, 3> mouseDown_{};
  SDL_GameController* pad_ = nullptr;
};

}  // namespace eng
