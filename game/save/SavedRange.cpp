/*
 * Reads colours and floats from the preference store and passes them on only when they meet one
 * shared range test. A value that fails is logged with its key and replaced by the caller's
 * default.
 */
#include "game/save/SavedRange.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/save/PrefsStore.h"

namespace save {

bool InRange(float value, float lo, float hi) {
  // With 0 to 1, a value of 1.005 passes and is returned unclamped, while 1.02 fails.
  return std::isfinite(value) && value >= lo - kRangeSlack && value <= hi + kRangeSlack;
}

eng::Color ReadUnitColor(const std::string& key, const eng::Color& defaultValue) {
  const eng::Color c = PrefsStore::LerCor(key, defaultValue);
  for (float f : {c.r, c.g, c.b, c.a})
    if (!InRange(f, 0.0f, 1.0f)) {
      eng::LogError("Corrupt preference file for {} (colour {}, {}, {}, {})", key, c.r, c.g, c.b, c.a);
      return defaultValue;
    }
  return c;
}

float ReadFloatInRange(const std::string& key, float lo, float hi, float defaultValue) {
  const float v = eng::PrefStore::GetFloat(key, defaultValue);
  if (InRange(v, lo, hi)) return v;
  eng::LogError("Corrupt preference file for {} (value {}, expected {} to {})", key, v, lo, hi);
  return defaultValue;
}

}  // namespace save
