/*
 * Drives an engine synthesiser from the workshop's engine test. Start links the synthesiser on
 * this object to the simulator on the test button, and Update then copies the revolutions and
 * pedal state across. The remaining operations flip synthesiser flags or push the revolutions on
 * request, and do nothing without a synthesiser.
 */
#include "game/sound/SetRPMToSlider.h"

#include "engine/core/Log.h"
#include "game/custom/OficinaControllerMotos.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/sound/CarSimulator.h"
#include "game/sound/Sonavel.h"
#include "game/sound/Sonavel_mobile.h"

template <class Synth> void RPMToSliderFeeder<Synth>::Start() {
  OficinaControllerMotos* oficina = OficinaControllerMotos::Instance();
  if (oficina) gasPedalButton = oficina->bntTestarRonco;
  engineSound = this->gameObject().template GetComponent<Synth>();
  Synth* s = engineSound.get();
  if (!s) {
    eng::LogWarn("engine test '{}': no synthesiser on this object", this->gameObject().name);
    return;
  }
  if (GameController_Tarvesk* gc = GameController_Tarvesk::Instance())
    s->objAudioListner = gc->playerComponentes.audioListner;
  // This starts as the synthesiser's limit, but Update replaces it with the simulator's
  // revolutions.
  rpmMax = s->maxRPMLimit;
  if (eng::GameObject* b = gasPedalButton.get()) carSimulator = b->GetComponent<CarSimulator>();
  // If the simulator's own Start has not run yet, this reads 0 and the first Update sees the jump
  // to idle as a change.
  if (CarSimulator* sim = carSimulator.get())
    lastRpm = static_cast<int>(sim->rpm);
  else
    eng::LogWarn("engine test '{}': no revolutions simulator on the workshop's test button", this->gameObject().name);
  s->carCurrentSpeed = static_cast<float>(static_cast<int>(rpmMax));
  // Revolutions stand in for speed here, so 3500 against a limit of 7000 counts as half the top
  // speed.
  s->carMaxSpeed = s->maxRPMLimit;
}

template <class Synth> void RPMToSliderFeeder<Synth>::Update() {
  Synth* s = engineSound.get();
  CarSimulator* sim = carSimulator.get();
  // Without a simulator the synthesiser keeps its last inputs.
  if (!s || !sim) return;
  // Fractions are dropped, so 900.2 to 900.9 is no change. The pedal state is copied only together
  // with a new whole number.
  const int n = static_cast<int>(sim->rpm);
  if (n != lastRpm) {
    s->engineCurrentRPM = static_cast<float>(n);
    rpmMax = static_cast<float>(n);
    s->gasPedalPressing = sim->gasPedalPressing;
    lastRpm = n;
  }
  s->carCurrentSpeed = static_cast<float>(static_cast<int>(rpmMax));
}

template <class Synth> void RPMToSliderFeeder<Synth>::RPMLimit() {
  if (Synth* s = engineSound.get()) s->useRPMLimit = !s->useRPMLimit;
}
template <class Synth> void RPMToSliderFeeder<Synth>::ReverseGearCheckbox() {
  if (Synth* s = engineSound.get()) s->enableReverseGear = !s->enableReverseGear;
}
template <class Synth> void RPMToSliderFeeder<Synth>::Reversing() {
  if (Synth* s = engineSound.get()) s->isReversing = !s->isReversing;
}

// The template bodies live in this source file, so each synthesiser used elsewhere needs its
// instantiation here.
template class RPMToSliderFeeder<Sonavel>;
template class RPMToSliderFeeder<Sonavel_mobile>;

// The flipped flag lasts until Update next copies the simulator's pedal state over it.
void SetRPMToSlider::GasPedalCheckbox() {
  if (Sonavel* s = engineSound.get()) s->gasPedalPressing = !s->gasPedalPressing;
}

void MobileSetRPMToSlider::SetRPM() {
  if (Sonavel_mobile* s = engineSound.get()) s->engineCurrentRPM = rpmMax;
}

void SetRPMToSlider::RegisterOps(eng::OpTable<SetRPMToSlider>& t) {
  t.Add("RPMLimit", &SetRPMToSlider::RPMLimit);
  t.Add("ReverseGearCheckbox", &SetRPMToSlider::ReverseGearCheckbox);
  t.Add("Reversing", &SetRPMToSlider::Reversing);
  t.Add("GasPedalCheckbox", &SetRPMToSlider::GasPedalCheckbox);
}

void MobileSetRPMToSlider::RegisterOps(eng::OpTable<MobileSetRPMToSlider>& t) {
  t.Add("RPMLimit", &MobileSetRPMToSlider::RPMLimit);
  t.Add("ReverseGearCheckbox", &MobileSetRPMToSlider::ReverseGearCheckbox);
  t.Add("Reversing", &MobileSetRPMToSlider::Reversing);
  t.Add("SetRPM", &MobileSetRPMToSlider::SetRPM);
}
