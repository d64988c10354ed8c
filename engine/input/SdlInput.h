#pragma once
// Input source fed by SDL events (keyboard, mouse, touch, gamepad). The app hands
// every event to Handle(); Poll() gives the frame's state.
#include <SDL2/SDL.h>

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
  // Keys and mouse buttons that went down since the last poll: a press released
  // before the frame reads it still shows as held for that one frame.
  decltype(InputState::keys) keysDown_;
  std::array<bool, 3> mouseDown_{};
  SDL_GameController* pad_ = nullptr;
};

}  // namespace eng
