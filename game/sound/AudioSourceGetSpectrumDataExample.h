#pragma once
// A loudspeaker cone that pumps with the music: on the cone's object, it scans
// `samplesLength` narrow bands of `fidelity` Hz from `minFreq` up in the spectrum of
// the music source (the audio source on the scene object "NativeMusicPicker"), picks
// the loudest band, each band weighted by the crossover curve at its own centre
// frequency / `maxFreq`, and moves the cone along its local y (`batidaFrenteTras`) or
// z (`batidaCimaBaixo`, which wins when both are set) axis by
//   -(peakAmplitude × excursion × sin(T × peakFrequency)),
// T being the scaled scene time in seconds. No music source, a silent or stopped one,
// or a spectrum that cannot be read leaves the cone at rest where it started.
//
// The analysis (a spectrum of the music and the band scan) runs only while the music
// is within the listener's hearing or the cone was drawn by a camera in the last
// rendered frame; otherwise the cone rests where it started, as it would with the
// music stopped. A cone nobody sees or hears costs next to nothing.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RendererComponent.h"

class AudioSourceGetSpectrumDataExample : public eng::Component {
 public:
  std::vector<float> spectrum;  // made at start, nSamples bins
  int nSamples = 1024;          // a power of two from 64 to 8192
  float nyquistFrequency = 0;   // Hz, set at start
  eng::Transform* speaker = nullptr;  // the own transform, set at start
  float excursion = 0.001f;
  int samplesLength = 100;  // bands scanned
  float fidelity = 3;       // band width, Hz
  eng::AnimationCurve crossover{{{0, 1, 0, 0}, {0.8f, 1, 0, 0}, {1, 0, 0, 0}}};
  float minFreq = 1;    // lower edge of the first band, Hz
  float maxFreq = 300;  // frequency read as 1 on the crossover curve, Hz
  // Debug lines per band are an editor aid; there is no editor view to draw them in.
  bool debugExtra = false;
  float peakFrequency = 0;  // centre of this frame's loudest band, Hz
  float peakAmplitude = 0;  // its weighted amplitude
  eng::Ref<eng::AudioSource> sistemaSom1;  // the music, found at start
  eng::Ref<eng::AudioSource> iosMusic;     // not read
  bool batidaFrenteTras = true;  // pump along local y
  bool batidaCimaBaixo = false;  // pump along local z
  eng::Vec3 restPosition{0};

  void Start() override;
  void Update() override;

  // Mean magnitude of the frame's spectrum between two frequencies in Hz (0 when no
  // spectrum could be read).
  float GetBandAmplitude(float low, float high) const;

 private:
  // Reads the music's spectrum for this frame; false (the cone rests) without one.
  bool ReadSpectrum();
  // True while the cone's movement can be heard or seen: the music plays and is within
  // hearing, or the cone's renderer was drawn in the last rendered frame.
  bool Noticed() const;

  eng::Ref<eng::RendererComponent> coneRenderer_;  // the cone's own drawing, found at start
};
