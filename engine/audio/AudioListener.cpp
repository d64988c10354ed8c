/*
 * Enabled listeners register with their world's audio system; disabling one takes it out again.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace eng {

void AudioListener::OnEnable() { world().Ext<AudioSystem>().Register(this); }
void AudioListener::OnDisable() { world().Ext<AudioSystem>().Unregister(this); }

}  // namespace eng
