#include "game/sound/MixerControllerSOM.h"

#include "engine/core/World.h"

MixerControllerSOM* MixerControllerSOM::Instance() { return eng::SingleInstance<MixerControllerSOM>::Get(); }

void MixerControllerSOM::RegisterOps(eng::OpTable<MixerControllerSOM>& t) {
  t.Add("Grave", &MixerControllerSOM::Grave);
  t.Add("Volume", &MixerControllerSOM::Volume);
  t.Add("Abafado", &MixerControllerSOM::Abafado);
}

void MixerControllerSOM::Set(const char* parameter, float v) {
  // A failed set (no such parameter) is the mixer's to report; nothing changes.
  if (mixer) mixer->SetFloat(parameter, v);
}
