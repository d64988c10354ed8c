#pragma once
// Reads of saved values that have a known range. A colour component or a finish that
// is not finite, or lies well outside what the picker and sliders can set, is damage
// (a hand-edited file, a bit flip): like a corrupt block it gives the caller's default
// and one error line naming the key.
#include <string>

#include "engine/core/Math.h"

namespace save {

// How far past a slider's end a value may lie and still be taken as it is (rounding
// of earlier builds and of tools that edit the file).
inline constexpr float kRangeSlack = 0.01f;

bool InRange(float value, float lo, float hi);
// A colour through PrefsStore::LerCor whose four components must lie in 0..1.
eng::Color ReadUnitColor(const std::string& key, const eng::Color& defaultValue);
// A float of the store that must lie in lo..hi.
float ReadFloatInRange(const std::string& key, float lo, float hi, float defaultValue);

}  // namespace save
