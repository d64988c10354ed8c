#pragma once
// A sphere of reverberation. While the listener is within `minDistance` of the zone's
// object the zone's preset is heard in full; between `minDistance` and `maxDistance`
// it fades out linearly; beyond, nothing. Of several zones the one that weighs most
// at the listener drives the reverb (one EFX reverb on an auxiliary send).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// The classic environment presets (EAX reverb parameter sets), 0 = off.
enum class AudioReverbPreset : int {
  Off = 0,
  Generic,
  PaddedCell,
  Room,
  Bathroom,
  LivingRoom,
  StoneRoom,
  Auditorium,
  ConcertHall,
  Cave,
  Arena,
  Hangar,
  CarpetedHallway,
  Hallway,
  StoneCorridor,
  Alley,
  Forest,
  City,
  Mountains,
  Quarry,
  Plain,
  ParkingLot,
  SewerPipe,
  Underwater,
  Drugged,
  Dizzy,
  Psychotic,
};
inline constexpr int kReverbPresetCount = 27;  // Off included

class AudioReverbZone : public Component {
 public:
  float minDistance = 10;  // metres: full reverb within
  float maxDistance = 15;  // metres: no reverb beyond
  // A value outside the enumeration counts as Off (with one log line).
  AudioReverbPreset reverbPreset = AudioReverbPreset::Generic;

  // 0..1: how much of this zone a listener at `listenerPosition` hears (0 when the
  // zone is off or disabled).
  float WeightAt(const Vec3& listenerPosition) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
