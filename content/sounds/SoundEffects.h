#pragma once
// The vehicle's other sounds, made in code like the engine loops, and the named clips
// that content builders pick them by.
//
//   "Sons/Buzina"       horn: two tones a minor third apart, about 0.7 s, plays once
//   "Sons/Derrapagem"   tyre skid: a seamless loop of a squealing, scrubbing tyre
//   "Sons/Rolamento"    tyre rolling on tarmac: a seamless loop of low road roar
//   "Sons/Batida"       impact: a hollow thump with a crunch of plastic and metal
//   "Sons/Re"           reverse-gear whine: a seamless loop
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace content::sounds {

eng::AudioClipPtr Horn(const std::string& name = "Sons/Buzina");
eng::AudioClipPtr Skid(const std::string& name = "Sons/Derrapagem");
eng::AudioClipPtr Rolling(const std::string& name = "Sons/Rolamento");
eng::AudioClipPtr Impact(const std::string& name = "Sons/Batida");
eng::AudioClipPtr ReversingWhine(const std::string& name = "Sons/Re");

// The clip of that name (made on first use and kept); nullptr with one log line for a
// name that is none of the above.
eng::AudioClipPtr Clip(std::string_view name);

}  // namespace content::sounds
