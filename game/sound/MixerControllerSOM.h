#pragma once
// Passes slider values to the sound mixer's exposed parameters "grave", "volume" and
// "abafado", unchanged (the mixer documents their ranges; the sliders are built from
// them). A mixer without the parameter, or no mixer, changes nothing.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

class MixerControllerSOM : public eng::Component {
 public:
  // The controller of the loaded scenes, found on first use.
  static MixerControllerSOM* Instance();

  eng::AudioMixerPtr mixer;

  void Grave(float v) { Set("grave", v); }
  void Volume(float v) { Set("volume", v); }
  void Abafado(float v) { Set("abafado", v); }

  static void RegisterOps(eng::OpTable<MixerControllerSOM>& t);

 private:
  void Set(const char* parameter, float v);
};
