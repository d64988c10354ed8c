/*
 * Creates, measures and removes the looping sources that engine layers play through. The result of
 * LoopFraction can be given to CreateLayerSource as its start fraction, so a new layer joins at
 * the same relative place in its loop.
 */
#include "game/sound/EngineLayer.h"

#include "engine/core/World.h"

namespace enginesound {

eng::AudioSource* CreateLayerSource(eng::GameObject& owner, const eng::AudioClipPtr& clip,
                                    const LayerSourceSettings& settings, float volume, float pitch,
                                    float startFraction) {
  auto* s = owner.AddComponent<eng::AudioSource>();
  s->SetPlayOnAwake(false);
  s->SetSpatialBlend(settings.spatialBlend);
  s->SetRolloffMode(settings.rolloffMode);
  s->SetDopplerLevel(settings.dopplerLevel);
  s->SetVolume(volume);
  s->SetPitch(pitch);
  // Far first, so that a near distance above the source's default far one is kept.
  s->SetMaxDistance(settings.maxDistance);
  s->SetMinDistance(settings.minDistance);
  s->SetMaxDistance(settings.maxDistance);
  s->SetClip(clip);
  s->SetLoop(true);
  // The -1 of LoopFraction fails this test and leaves the position unset; 0.25 of 44100 samples
  // seeks to 11025.
  if (clip && startFraction > 0 && startFraction < 1)
    s->SetTimeSamples(static_cast<int>(startFraction * static_cast<float>(clip->samples())));
  s->Play();
  if (settings.group) s->SetOutputMixerGroup(settings.group);
  return s;
}

float LoopFraction(const eng::AudioSource* source) {
  if (!source || !source->clip() || !source->isPlaying() || source->clip()->samples() <= 0) return -1;
  return static_cast<float>(source->timeSamples()) / static_cast<float>(source->clip()->samples());
}

void RemoveLayerSource(eng::Ref<eng::AudioSource>& source) {
  if (eng::AudioSource* s = source.get()) {
    s->Stop();
    // Only the source component is destroyed, since its object may carry other layers.
    s->gameObject().world().Destroy(s);
  }
  source.reset();
}

}  // namespace enginesound
