/*
 * Registers the zone with the AudioSystem while it is enabled and turns a listener's distance into
 * a weight from 0 to 1.
 */
#include "engine/audio/AudioReverbZone.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

void AudioReverbZone::OnEnable() { world().Ext<AudioSystem>().Register(this); }
void AudioReverbZone::OnDisable() { world().Ext<AudioSystem>().Unregister(this); }

float AudioReverbZone::WeightAt(const Vec3& listenerPosition) const {
  const int preset = static_cast<int>(reverbPreset);
  if (preset <= 0 || preset >= kReverbPresetCount || !isActiveAndEnabled()) return 0;
  const float d = glm::length(listenerPosition - transform().position());
  const float inner = std::max(0.0f, minDistance);
  // A maxDistance below minDistance gives a hard edge; with 10 and 15, distance 12 weighs (15 -
  // 12) / 5 = 0.6.
  const float outer = std::max(inner, maxDistance);
  if (d <= inner) return 1;
  if (d >= outer) return 0;
  return (outer - d) / (outer - inner);
}

}  // namespace eng
