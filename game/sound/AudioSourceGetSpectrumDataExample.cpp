/*
 * Moves a loudspeaker cone in time with the strongest band of the music. Start finds the source,
 * sizes the spectrum buffer and records the rest position. Each Update clears the peak, refills
 * the buffer only if the cone is noticed, then scans the bands through GetBandAmplitude, which
 * reads what ReadSpectrum has just stored. Offsets start from the rest position, so they never add
 * up over frames.
 */
#include "game/sound/AudioSourceGetSpectrumDataExample.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

void AudioSourceGetSpectrumDataExample::Start() {
  if (eng::GameObject* music = world().Find("NativeMusicPicker"))
    sistemaSom1 = music->GetComponent<eng::AudioSource>();
  if (!sistemaSom1)
    eng::LogOnce("speaker-no-music", "speaker: no audio source on a \"NativeMusicPicker\" object; the cones rest");
  speaker = &transform();
  if (!eng::IsValidSpectrumSize(nSamples)) {
    eng::LogWarn("speaker '{}': {} spectrum bins is not a power of two from 64 to 8192; the cone rests",
                 gameObject().name, nSamples);
    // Zero keeps the buffer empty and makes ReadSpectrum return false, so the rejected size never
    // reaches GetSpectrumData.
    nSamples = 0;
  }
  spectrum.assign(static_cast<size_t>(std::max(nSamples, 0)), 0.0f);
  nyquistFrequency = static_cast<float>(world().Ext<eng::AudioSystem>().outputSampleRate() / 2);
  restPosition = transform().localPosition();
  coneRenderer_ = gameObject().GetComponentInChildren<eng::RendererComponent>(true);
}

bool AudioSourceGetSpectrumDataExample::Noticed() const {
  const eng::AudioSource* music = sistemaSom1.get();
  // Stopped music has an empty spectrum: the cone rests either way.
  if (!music || !music->isPlaying()) return false;
  if (music->IsWithinHearing()) return true;
  const eng::RendererComponent* r = coneRenderer_.get();
  return r && r->isVisible();
}

bool AudioSourceGetSpectrumDataExample::ReadSpectrum() {
  eng::AudioSource* music = sistemaSom1.get();
  if (!music || nSamples <= 0 || nyquistFrequency <= 0) return false;
  // One read a frame: the spectrum does not change within the frame.
  music->GetSpectrumData(spectrum, 0, eng::FFTWindow::Rectangular);
  return true;
}

float AudioSourceGetSpectrumDataExample::GetBandAmplitude(float low, float high) const {
  if (spectrum.empty() || nyquistFrequency <= 0) return 0;
  // Taking the smaller value keeps Clamp's lower bound from passing its upper one. With minFreq 1
  // and fidelity 3, the first six bands (1 to 19 Hz) all collapse to 20 Hz.
  const float lowest = std::min(20.0f, nyquistFrequency);
  low = eng::Clamp(low, lowest, nyquistFrequency);
  high = eng::Clamp(high, low, nyquistFrequency);
  const int last = static_cast<int>(spectrum.size()) - 1;
  // Bins per Hz: 1024 bins over 24000 Hz give about 0.0427, so 100 to 103 Hz falls in bin 4 alone.
  // The top frequency itself would give 1024, hence the cap at the last bin.
  const float perHz = static_cast<float>(spectrum.size()) / nyquistFrequency;
  const int a = std::min(static_cast<int>(std::floor(low * perHz)), last);
  const int b = std::min(static_cast<int>(std::floor(high * perHz)), last);
  float sum = 0;
  for (int i = a; i <= b; ++i) sum += spectrum[static_cast<size_t>(i)];
  return sum / static_cast<float>(b - a + 1);
}

void AudioSourceGetSpectrumDataExample::Update() {
  peakFrequency = 0;
  peakAmplitude = 0;
  if (Noticed() && ReadSpectrum() && maxFreq > 0) {
    for (int i = 0; i < samplesLength; ++i) {
      const float low = minFreq + fidelity * static_cast<float>(i);
      const float high = low + fidelity;
      const float centre = (low + high) / 2;
      // Each band is weighted at its own frequency, and the weighted values compete.
      const float amp = GetBandAmplitude(low, high) * crossover.Evaluate(centre / maxFreq);
      // Neighbouring bands often share a bin and tie; the strict comparison then keeps the lowest
      // one.
      if (amp > peakAmplitude) {
        peakAmplitude = amp;
        peakFrequency = centre;
      }
    }
  }
  const float t = static_cast<float>(world().time.time());
  const float d = -(peakAmplitude * excursion * std::sin(t * peakFrequency));
  eng::Vec3 p = transform().localPosition();
  if (batidaFrenteTras) p = restPosition + eng::Vec3(0, d, 0);
  if (batidaCimaBaixo) p = restPosition + eng::Vec3(0, 0, d);
  // A cone at rest is not moved again: its transform (and what hangs on it) stays
  // unchanged for the physics and the renderer.
  if (p != transform().localPosition()) transform().SetLocalPosition(p);
}
