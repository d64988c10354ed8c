#pragma once
// The horn: a press on its object plays its clip once, as a one-shot, so quick presses
// overlap. StartSom sits beside the sound objects and does nothing.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
}

class Buzina : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> Source;  // the audio source on this object, at start
  eng::AudioClipPtr SomBuzina;

  void Start() override;
  // A press on the horn's object (its button's press is bound to it).
  void OnMouseDown();

  static void RegisterOps(eng::OpTable<Buzina>& t);
};

class StartSom : public eng::Component {
 public:
  void Start() override {}
};
