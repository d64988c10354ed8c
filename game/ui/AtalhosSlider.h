#pragma once
// Desktop keys for the interface's sliders, beside the button keys of AtalhosTeclado:
// each entry gives one slider a key that lowers it and a key that raises it. A press
// moves the slider by one step (`passo` of its range); holding the key on moves it
// steadily (`porSegundo` of its range a second) after `atrasoRepeticao` seconds. The
// value is set as a drag would set it, so the slider's listeners hear every change. A
// slider that is hidden or not interactable ignores its keys.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"

class AtalhosSlider : public eng::Component {
 public:
  struct Atalho {
    eng::Ref<eng::ui::Slider> slider;
    eng::Key menos = eng::Key::None, mais = eng::Key::None;
    float segurado = 0;  // seconds one of its keys has been held
  };
  std::vector<Atalho> atalhos;
  float passo = 1.0f / 50;
  float porSegundo = 0.5f;
  float atrasoRepeticao = 0.3f;

  void Add(eng::Key menos, eng::Key mais, eng::ui::Slider* slider) { atalhos.push_back({slider, menos, mais, 0}); }

  void Update() override;
};
