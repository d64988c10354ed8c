#pragma once
// The music the sound system plays when the player has picked none: "Musica/Batida",
// a seamless 8 s loop at 120 beats a minute (four bars of A minor, F, C and G) with a
// deep kick on every beat, a bass line, a snare on two and four, off-beat hi-hats and a
// soft chord pad. The kick and the bass sit below 150 Hz, where the speaker cones
// follow the music.
#include "engine/audio/AudioClip.h"

namespace content::som {

inline constexpr float kMusicaBpm = 120;

// Made on first use and kept for the process.
eng::AudioClipPtr Musica();

}  // namespace content::som
