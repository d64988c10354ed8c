#pragma once
// A motorbike's police lights: a red and a blue light that flash in turn while
// `activeLight` is set, with an optional looping siren. Both lights are off otherwise.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"

class PoliceLights : public eng::Component {
 public:
  bool activeLight = false;
  eng::Ref<eng::Light> redLight;
  eng::Ref<eng::Light> blueLight;
  eng::Ref<eng::AudioSource> siren;  // optional; plays while the lights are on
  float flashPeriod = 0.5f;          // seconds for one red and one blue flash

  void Update() override;

 private:
  void Show(const eng::Ref<eng::Light>& l, bool on);
  float clock_ = 0;
  bool wasActive_ = false;
};
