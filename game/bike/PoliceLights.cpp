/*
 * Turns a wrapping clock into alternating lights, and compares activeLight with its last value so
 * the siren starts or stops only on a change.
 */
#include "game/bike/PoliceLights.h"

#include <cmath>

#include "engine/core/World.h"

void PoliceLights::Show(const eng::Ref<eng::Light>& l, bool on) {
  if (eng::Light* light = l.get()) light->SetEnabled(on);
}

void PoliceLights::Update() {
  if (activeLight) {
    clock_ = std::fmod(clock_ + world().time.deltaTime(), flashPeriod > 0 ? flashPeriod : 1.0f);
    // At the default 0.5 s, red shows below 0.25 and blue after it.
    const bool red = clock_ < flashPeriod / 2;
    Show(redLight, red);
    Show(blueLight, !red);
  } else if (wasActive_) {
    Show(redLight, false);
    Show(blueLight, false);
    clock_ = 0;
  }
  if (activeLight != wasActive_)
    if (eng::AudioSource* s = siren.get()) {
      if (activeLight)
        s->Play();
      else
        s->Stop();
    }
  wasActive_ = activeLight;
}
