// The engine-sound objects a motorbike carries, fed by its simulation through the bridge
// and heard through the loopback device.
#include <gtest/gtest.h>

#include "content/sounds/EngineSounds.h"
#include "content/sounds/SoundEffects.h"
#include "game/bike/BikeControl.h"
#include "game/custom/Moto.h"
#include "game/sound/Sonavel_mobile.h"
#include "game/sound/TrelkToSNV_Mobile.h"
#include "tests/content/sounds/SignalKit.h"
#include "tests/engine/audio/AudioTestKit.h"

namespace {

// Checks how engine and vehicle sounds are attached to a motorbike, and that revolutions written
// by hand come out as the right pitch. Each test calls MakeMoto first, then sets up whatever a
// template would have made, and only then calls the content function, since that call reads what
// is already there. The results are read from the synthesisers under the root or, in the riding
// test, from the rendered audio.
class EngineSoundObjects : public audiotest::LoopbackWorld {
 protected:
  // A motorbike root 1 m ahead of the listener, its simulation held still (only the test
  // writes its fields).
  void MakeMoto() {
    root = w.CreateObject("Moto");
    root->transform().SetPosition({0, -0.4f, 0.8f});
    bike = root->AddComponent<BikeControl>();  // no wheels: its set-up stops, the fields stay
    bike->SetEnabled(false);
    bike->controlMode = ControlMode::touch;
    bike->bikeSetting.idleRPM = 700;
  }
  // Passing true includes inactive children; without it the notes that were not chosen would be
  // missing and the positions used as note numbers would shift.
  std::vector<Sonavel_mobile*> Synths() { return root->GetComponentsInChildren<Sonavel_mobile>(true); }

  eng::GameObject* root = nullptr;
  BikeControl* bike = nullptr;
};

TEST_F(EngineSoundObjects, OneObjectPerExhaustNoteOnlyTheChosenOneActive) {
  MakeMoto();
  content::AddEngineSound(*root, "Naked", 1);
  const auto synths = Synths();
  ASSERT_EQ(synths.size(), content::sounds::RoncoNames().size());
  for (size_t i = 0; i < synths.size(); ++i) {
    eng::GameObject& go = synths[i]->gameObject();
    EXPECT_EQ(go.activeSelf(), i == 1) << i;
    EXPECT_NE(go.GetComponent<TrelkToSNV_Mobile>(), nullptr);
    EXPECT_TRUE(synths[i]->idleClip && synths[i]->lowOnClip && synths[i]->medOnClip && synths[i]->highOnClip &&
                synths[i]->maxRPMClip && synths[i]->reversingClip);
    EXPECT_EQ(synths[i]->audioMixer, content::sounds::EngineGroup());
  }
  // Needs at least three notes, since the size check above only matches the list's own length.
  EXPECT_NE(synths[0]->idleClip, synths[2]->idleClip) << "each note its own loops";
}

TEST_F(EngineSoundObjects, FillsTheChildrenTheTemplateMade) {
  MakeMoto();
  auto* roncos = w.CreateObject("Roncos");
  roncos->transform().SetParent(&root->transform(), false);
  for (int k = 0; k < 3; ++k) {
    auto* go = w.CreateObject("Ronco" + std::to_string(k));
    go->transform().SetParent(&roncos->transform(), false);
    // Only the last child is active and no note number is passed below, so a fill that activated a
    // default of its own would show up.
    go->SetActive(k == 2);
  }
  auto* model = root->AddComponent<Moto>();
  model->SetEnabled(false);
  model->ronco.roncosMoto = roncos;
  content::AddEngineSound(*root, "Classica");
  const auto synths = Synths();
  // Exactly three also proves that no extra objects were added beside the template's.
  ASSERT_EQ(synths.size(), 3u);
  for (size_t i = 0; i < synths.size(); ++i) {
    EXPECT_EQ(synths[i]->gameObject().name, "Ronco" + std::to_string(i));
    EXPECT_EQ(synths[i]->gameObject().activeSelf(), i == 2) << "the template's choice stays";
    EXPECT_EQ(synths[i]->idleClip, content::sounds::LayersFor("Classica", static_cast<int>(i)).idle.clip);
  }
}

TEST_F(EngineSoundObjects, RidingTheRevolutionsAreHeardAtTheFiringRate) {
  MakeMoto();
  content::AddEngineSound(*root, "Trilha", 0);
  Sonavel_mobile* synth = Synths()[0];
  synth->objAudioListner = listenerObject;  // the game controller's listener, in the game
  bike->motorRPM = 2300;                   // 3000 with the idle revolutions
  // Lets the feeder pass the revolutions on and the sound settle; this output is discarded, so the
  // start-up does not reach the measurement.
  RunStereo(0.6);
  EXPECT_EQ(synth->engineCurrentRPM, 3000.0f);
  EXPECT_EQ(synth->maxRPMLimit, 5400.0f);
  const std::vector<float> heard = audiotest::Channel(RunStereo(2.0), 0);
  const double expected = 3000.0 / 120.0;  // one firing every two turns
  // 3000 / 120 gives 25 Hz, searched from about 11.4 to 75 Hz. Half and double the rate (12.5 and
  // 50) lie inside that range, so an octave error fails instead of being hidden; the tolerance is
  // 1.25 Hz.
  EXPECT_NEAR(signalkit::RepeatHz(heard, expected / 2.2, expected * 3), expected, expected * 0.05);
  for (size_t i = 1; i < Synths().size(); ++i) EXPECT_FALSE(Synths()[i]->idleSource) << "inactive notes are silent";
}

TEST_F(EngineSoundObjects, VehicleSoundsFillWhatTheTemplateLeftEmpty) {
  MakeMoto();
  auto* model = root->AddComponent<Moto>();
  model->SetEnabled(false);
  auto* crash = root->AddComponent<eng::AudioSource>();
  auto* impact = root->AddComponent<eng::AudioSource>();
  model->crashSound = crash;
  bike->bikeSounds.lowCrash = impact;
  const eng::AudioClipPtr own = audiotest::Tone(300, 0.2f);
  impact->SetClip(own);
  // Two entries, so filling just the first one would fail the loop below.
  bike->bikeSetting.hitGround.resize(2);
  content::AddVehicleSounds(*root);
  EXPECT_EQ(crash->clip(), content::sounds::Clip("Sons/Batida"));
  EXPECT_EQ(impact->clip(), own) << "a clip the template set stays";
  for (const BikeControl::HitGround& g : bike->bikeSetting.hitGround) {
    EXPECT_EQ(g.brakeSound, content::sounds::Clip("Sons/Derrapagem"));
    EXPECT_EQ(g.groundSound, content::sounds::Clip("Sons/Rolamento"));
  }
}

}  // namespace
