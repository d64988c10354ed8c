#pragma once
// Named quality presets and the current level (process-wide, like the display).
// Defaults, from level 0 up: "Low", "Medium", "High", "Ultra".
#include <string>
#include <vector>

namespace eng {

struct QualityLevel {
  std::string name;
  float drawDistance = 300;     // metres: cameras draw nothing farther (caps the far clip)
  int shadowResolution = 1024;  // directional shadow map size in pixels; 0: no shadows
  float shadowDistance = 60;    // metres from the camera that the shadow map covers
  int antiAliasing = 0;         // multisamples of the 3D image: 0, 2 or 4
  float resolutionScale = 1;    // share of the window's pixels the 3D image is drawn at
  int pixelLightCount = 4;      // point and spot lights that light one spot (0..8)
};

class QualitySettings {
 public:
  static const std::vector<QualityLevel>& levels();
  static std::vector<std::string> names();
  // Replaces the presets (at least one; an empty list is refused with a log line).
  static void SetLevels(std::vector<QualityLevel> levels);

  static int GetQualityLevel();
  // An index outside the list is clamped into it with a log line. Expensive changes
  // (shadow map size, multisampling) are made at the next frame either way.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static const QualityLevel& current();

  // Restores the default presets and level (tests).
  static void Reset();
};

}  // namespace eng
