/*
 * Steps the workshop's sound components in frames of 0.02 s and checks the numbers and flags they
 * pass on. Revolutions flow from the simulator through a feeder into a synthesiser: the first test
 * covers the simulator alone, the next two the feeders between the two ends. These three run one
 * frame before they touch the revolutions or the pedal, so that start-up is over by then. The last
 * two tests stand apart and check the mixer sliders and the horn.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/sound/Buzina.h"
#include "game/sound/CarSimulator.h"
#include "game/sound/MixerControllerSOM.h"
#include "game/sound/SetRPMToSlider.h"
#include "game/sound/Sonavel.h"
#include "game/sound/Sonavel_mobile.h"
#include "tests/game/sound/SynthTestKit.h"

namespace {

using eng::GameObject;

class WorkshopSound : public synthtest::SynthWorld {};

TEST_F(WorkshopSound, TheSimulatorClimbsWhileHeldAndFallsBackToIdle) {
  auto* sim = w.CreateObject("Gas")->AddComponent<CarSimulator>();
  Frames(1);
  EXPECT_FLOAT_EQ(sim->rpm, sim->idle);
  sim->onPointerDownRaceButton();
  // Two rates of the same rule: 1500 a second with the defaults, 3000 with twice the factor.
  Frames(50);  // 1 s
  EXPECT_NEAR(sim->rpm, 900 + 1500, 1);
  sim->accellVelocidade = 3;
  Frames(50);
  EXPECT_NEAR(sim->rpm, 2400 + 3000, 1);
  sim->accellVelocidade = 1.5f;
  // Four seconds at 1500 a second could add 6000, enough to pass maxRPM from 5400. The last step
  // may carry the value up to 30 over it.
  Frames(200);
  EXPECT_GT(sim->rpm, sim->maxRPM);
  EXPECT_LE(sim->rpm, sim->maxRPM + 1500 * 0.02f + 1) << "one step past the top at most, then it holds";
  const float top = sim->rpm;
  Frames(10);
  EXPECT_FLOAT_EQ(sim->rpm, top);
  sim->onPointerUpRaceButton();
  Frames(50);
  EXPECT_NEAR(sim->rpm, top - 1800, 1);
  // Six seconds at 1800 a second could take off 10800, more than is needed. The fall may end up to
  // one step, 36, below idle.
  Frames(300);
  EXPECT_LE(sim->rpm, sim->idle);
  EXPECT_GT(sim->rpm, sim->idle - 1800 * 0.02f - 1);
}

TEST_F(WorkshopSound, TheFeederPassesWholeRevolutionsAndItsGasFlagOnlyWhenTheyChange) {
  GameObject* gas = w.CreateObject("Gas");
  auto* sim = gas->AddComponent<CarSimulator>();
  auto* synth = engineObject->AddComponent<Sonavel_mobile>();
  synth->maxRPMLimit = 5400;
  auto* feeder = engineObject->AddComponent<MobileSetRPMToSlider>();
  Frames(1);
  feeder->carSimulator = sim;  // no workshop in this world: the test hands it the simulator
  sim->SetEnabled(false);       // the revolutions stay where the test puts them
  ASSERT_EQ(feeder->engineSound.get(), synth);
  EXPECT_FLOAT_EQ(synth->carMaxSpeed, 5400);

  // The fraction is cut off, not rounded: 3000.7 arrives as 3000. 3000.2 then gives the same whole
  // number, so nothing is sent and the marker value 1 survives.
  sim->rpm = 3000.7f;
  Frames(1);
  EXPECT_FLOAT_EQ(synth->engineCurrentRPM, 3000);
  EXPECT_FLOAT_EQ(synth->carCurrentSpeed, 3000);
  synth->engineCurrentRPM = 1;  // the next frame's 3000.2 changes nothing
  sim->rpm = 3000.2f;
  Frames(1);
  EXPECT_FLOAT_EQ(synth->engineCurrentRPM, 1);
  // Called directly, SetRPM sends the value even though it has not changed, which overwrites the
  // marker.
  feeder->SetRPM();
  EXPECT_FLOAT_EQ(synth->engineCurrentRPM, 3000);

  // The flags are read first, so the checks hold whatever their defaults are.
  const bool useLimit = synth->useRPMLimit, reverse = synth->enableReverseGear, reversing = synth->isReversing;
  feeder->RPMLimit();
  feeder->ReverseGearCheckbox();
  feeder->Reversing();
  EXPECT_NE(synth->useRPMLimit, useLimit);
  EXPECT_NE(synth->enableReverseGear, reverse);
  EXPECT_NE(synth->isReversing, reversing);
}

TEST_F(WorkshopSound, TheFullFeedersGasFlipLastsUntilTheRevolutionsChange) {
  auto* sim = w.CreateObject("Gas")->AddComponent<CarSimulator>();
  auto* synth = engineObject->AddComponent<Sonavel>();
  auto* feeder = engineObject->AddComponent<SetRPMToSlider>();
  Frames(1);
  feeder->carSimulator = sim;
  sim->gasPedalPressing = false;
  sim->rpm = sim->idle;
  // Lets the feeder deliver the idle revolutions first; a delivery after the flip would undo it.
  Frames(2);
  feeder->GasPedalCheckbox();
  const bool flipped = synth->gasPedalPressing;
  Frames(3);
  EXPECT_EQ(synth->gasPedalPressing, flipped) << "steady at idle: the flip stays";
  // The simulator still runs and may take off 36 first, but 1464 is as much a change from idle as
  // 1500.
  sim->rpm = 1500;
  Frames(1);
  EXPECT_EQ(synth->gasPedalPressing, sim->gasPedalPressing);
}

TEST_F(WorkshopSound, MixerSlidersSetTheExposedParametersAsGiven) {
  auto mixer = eng::AudioMixer::Create("Teste");
  mixer->ExposeParameter("grave", mixer->master(), eng::MixerEffect::BassShelfDb);
  mixer->ExposeParameter("volume", mixer->master(), eng::MixerEffect::VolumeDb);
  auto* c = w.CreateObject("Mixer")->AddComponent<MixerControllerSOM>();
  c->mixer = mixer;
  c->Grave(-6);
  c->Volume(3);
  c->Abafado(0.5f);  // not exposed here: nothing changes
  float v = 0;
  ASSERT_TRUE(mixer->GetFloat("grave", v));
  EXPECT_FLOAT_EQ(v, -6);
  ASSERT_TRUE(mixer->GetFloat("volume", v));
  EXPECT_FLOAT_EQ(v, 3);
  EXPECT_FALSE(mixer->GetFloat("abafado", v));
  EXPECT_EQ(MixerControllerSOM::Instance(), c);
  c->mixer = nullptr;
  c->Grave(1);  // no mixer: nothing to do
}

TEST_F(WorkshopSound, TheHornPlaysItsClipOnEveryPress) {
  GameObject* b = w.CreateObject("Buzina");
  auto* src = b->AddComponent<eng::AudioSource>();
  // Keeps start-up from playing anything, so the sound heard later comes from the presses.
  src->SetPlayOnAwake(false);
  auto* horn = b->AddComponent<Buzina>();
  horn->SomBuzina = synthtest::ToneClip("buzina");
  Frames(1);
  EXPECT_FALSE(src->isPlaying());
  horn->OnMouseDown();
  horn->OnMouseDown();  // a second copy on top
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FALSE(src->clip()) << "one-shots leave the source's own clip alone";
}

}  // namespace
