// The motorbike's per-frame control and the effects the physics step calls: stoppie,
// stunt reset, desktop keys, skid smoke and tyre sounds by surface, impact sound.
#include <gtest/gtest.h>

#include "BikeRig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/AtalhosTeclado.h"

using biketest::BikeRig;
using biketest::MakeRig;
using biketest::RigOptions;

namespace {

// The key links the template registered for the suite with the prefab name that the smoke tests
// give to the motorbike.
constexpr const char* kSmoke = "Test/FumacaRoda";

// A tenth of a second of constant mono signal. Each call makes a separate clip, so tests can tell
// by the pointer which sound was chosen.
eng::AudioClipPtr Clip(const char* name) { return eng::AudioClip::FromSamples(name, std::vector<float>(4800, 0.1f), 1, 48000); }

// Builds rigs that are already being ridden. Each Rig call replaces the world, so a test that
// loops over cases must not keep anything from the previous rig.
class BikeFrameTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The factory captures nothing and builds in the
  // world passed to it, so it stays valid while the tests replace their worlds.
  static void SetUpTestSuite() {
    eng::Resources::Register(kSmoke, [](eng::World& w) {
      eng::GameObject* g = w.CreateObject("Fumaca");
      g->AddComponent<eng::ParticleSystem>();
      return g;
    });
  }
  BikeRig Rig(RigOptions o = {}) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    world_->Ext<eng::Input>().SetSource(input_);
    BikeRig r = MakeRig(*world_, o);
    // Start-up happens in this step, before the ride begins.
    r.Steps(1);
    r.Ride();
    return r;
  }
  static void StepAt(BikeRig& r, float speed, int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      // Set again before every step, so the speed is held for the whole run and does not fade
      // under brakes or drag. A speed of 25 is 9.26 m/s.
      r.body->SetVelocity(r.root->transform().forward() * (speed / 2.7f));
      r.Steps(1);
    }
  }
  std::shared_ptr<eng::ScriptedInput> input_ = std::make_shared<eng::ScriptedInput>();
  std::unique_ptr<eng::World> world_;
};

// --- Stoppie and stunt reset ---------------------------------------------------------------

TEST_F(BikeFrameTest, StoppieMovesTheCentreOfMassForwardOnlyAboveTwenty) {
  struct Case {
    float speed;
    bool wheelie;
    eng::Vec3 centre;
    bool babaluAfter;
    bool frontGrows;
  };
  // The speeds fall into three ranges: at 25 the stoppie acts, at 15 it stays requested without
  // effect, and at 8 the request itself is dropped.
  const std::vector<Case> cases = {
      {25, false, {0, 0, 2}, true, true},
      {15, false, {0, 0, 0}, true, false},   // waits for speed
      {25, true, {0, 0, 0}, true, false},    // not during a powered wheelie
      {8, false, {0, 0, 0}, false, false},   // cancelled at 10 or less
  };
  for (const Case& c : cases) {
    RigOptions o;
    o.automaticGear = false;
    BikeRig r = Rig(o);
    BikeControl& b = *r.bike;
    b.currentGear = 2;
    b.NeutralGear = false;
    // Two steps at speed bring the centre of mass back to zero and settle the front radius, so the
    // radius read below is a fair starting value.
    StepAt(r, c.speed, 2);
    ASSERT_EQ(b.bikeSetting.shiftCentre, eng::Vec3(0)) << "released every frame without the stoppie";
    const float radius = r.front().radius;
    b.babalu = true;
    b.shift = c.wheelie;
    StepAt(r, c.speed, 3);
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << (c.wheelie ? " in a wheelie" : ""));
    ASSERT_EQ(b.shifting, c.wheelie);
    EXPECT_EQ(b.bikeSetting.shiftCentre, c.centre);
    EXPECT_EQ(b.babalu, c.babaluAfter);
    // Compares both ways: the front wheel must grow in the first case and must not grow in the
    // others.
    EXPECT_EQ(r.front().radius > radius, c.frontGrows);
  }
}

TEST_F(BikeFrameTest, AtAStandstillTheStuntsResetEveryFrame) {
  BikeRig r = Rig();
  GameController_Tarvesk& hub = *r.hub;
  // The state is spoiled again in the second round. A reset that ran just once, on coming to a
  // stop, would pass the first round and fail here.
  for (int frame = 0; frame < 2; ++frame) {
    hub.manobraJoelho = hub.manobraSemMaos = true;
    hub.botoes.bntGrau->gameObject().SetActive(false);
    hub.botoes.bntManobraJoelho->gameObject().SetActive(false);
    hub.botoes.blockBotoes->SetActive(true);
    r.seat->SetBool("manobrabracos", true);
    r.seat->SetBool("manobrajoelho", true);
    r.Steps(1);
    EXPECT_FALSE(hub.manobraJoelho || hub.manobraSemMaos);
    EXPECT_TRUE(hub.botoes.bntGrau->gameObject().activeSelf());
    EXPECT_TRUE(hub.botoes.bntManobraJoelho->gameObject().activeSelf());
    EXPECT_FALSE(hub.botoes.blockBotoes->activeSelf());
    EXPECT_FALSE(r.seat->GetBool("manobrabracos") || r.seat->GetBool("manobrajoelho"));
  }
}

TEST_F(BikeFrameTest, WheeliePitchRisesAndTheRiderPosesWhilePowered) {
  RigOptions o;
  o.automaticGear = false;
  BikeRig r = Rig(o);
  BikeControl& b = *r.bike;
  b.currentGear = 2;
  b.NeutralGear = false;
  b.shift = true;
  // Twenty steps are 0.4 s, enough for the pitch to pass 10 degrees. The upper check allows one
  // degree above the tuned maximum.
  StepAt(r, 50, 20);
  EXPECT_TRUE(r.seat->GetBool("grau"));
  EXPECT_GT(b.Wheelie, 10);
  EXPECT_LE(b.Wheelie, b.bikeSetting.maxWheelie + 1.0f);
  EXPECT_GT(r.rear().radius, b.bikeWheels.setting.radiusColiderBack) << "the rear wheel grows toward 0.7";
  b.shift = false;
  StepAt(r, 50, 1);
  EXPECT_FALSE(r.seat->GetBool("grau"));
  StepAt(r, 4, 1);
  // This is the toggle on the hub, separate from the motorbike's own flag, which the test has
  // already cleared by hand.
  EXPECT_FALSE(r.hub->shift) << "below speed 5 the wheelie toggle is cleared";
}

TEST_F(BikeFrameTest, DesktopKeys) {
  RigOptions o;
  o.automaticGear = false;
  BikeRig r = Rig(o);
  BikeControl& b = *r.bike;
  // Holds the key for one step and releases it for another. Without the released step a second
  // press of the same key would look like one long press, and the shift key could not toggle back.
  auto press = [&](eng::Key k) {
    input_->next.Set(k, true);
    StepAt(r, 30);
    input_->next.Set(k, false);
    StepAt(r, 30);
  };
  press(eng::Key::PageUp);
  EXPECT_EQ(b.currentGear, 1);
  EXPECT_FALSE(b.NeutralGear);
  // The press of PageUp locked the gearbox for a second, but a press lasts just two steps, so the
  // lock is lifted by hand.
  b.shiftDelay = 0;
  press(eng::Key::PageDown);
  EXPECT_TRUE(b.NeutralGear);
  press(eng::Key::LeftShift);
  EXPECT_TRUE(b.shift);
  press(eng::Key::LeftShift);
  EXPECT_FALSE(b.shift);
  press(eng::Key::O);
  EXPECT_TRUE(r.seat->GetBool("manobrabracos"));
  press(eng::Key::P);
  EXPECT_TRUE(r.seat->GetBool("manobrajoelho"));
  // Keys do nothing without control.
  b.activeControl = false;
  // The flag was already off, so this press would turn it on if the keys still worked.
  press(eng::Key::LeftShift);
  EXPECT_FALSE(b.shift);
}

// A screen over the ride whose keys press buttons with P and O (the fuel pump's pump
// and stop) takes those presses: the rider's stunts stay still.
TEST_F(BikeFrameTest, AScreenWithItsOwnPAndOTakesThePressesFromTheStunts) {
  BikeRig r = Rig();
  eng::GameObject* tela = eng::ui::CreateCanvas(*world_, "CanvasBomba");
  int cliques = 0;
  auto* teclas = tela->AddComponent<AtalhosTeclado>();
  for (eng::Key k : {eng::Key::P, eng::Key::O}) {
    eng::ui::Button* b = eng::ui::CreateButton(*world_, "Bnt", tela, "");
    // The counter is captured by reference, so it has to outlive the buttons' use within this
    // test.
    b->onClick.AddListener([&] { ++cliques; });
    teclas->Add(k, b);
  }
  auto press = [&](eng::Key k) {
    input_->next.Set(k, true);
    StepAt(r, 30);
    input_->next.Set(k, false);
    StepAt(r, 30);
  };
  // Runs the same presses with the screen active and inactive, which shows that the keys return to
  // the stunts as soon as it closes.
  for (bool aberta : {true, false}) {
    SCOPED_TRACE(aberta ? "panel open" : "panel closed");
    tela->SetActive(aberta);
    // Both poses are cleared before each round, so the result cannot come from the round before.
    r.seat->SetBool("manobrabracos", false);
    r.seat->SetBool("manobrajoelho", false);
    const int antes = cliques;
    press(eng::Key::O);
    EXPECT_EQ(r.seat->GetBool("manobrabracos"), !aberta);
    press(eng::Key::P);
    EXPECT_EQ(r.seat->GetBool("manobrajoelho"), !aberta);
    // Exactly two clicks, one for each key: the step in which a key is released must not count as
    // another.
    EXPECT_EQ(cliques - antes, aberta ? 2 : 0);
  }
}

// --- Skid smoke and tyre sounds ----------------------------------------------------------------

struct SurfaceCase {
  const char* tag;
  float speed;
  bool brake;
  bool emitting;       // the rear wheel's smoke
  // Compared only in the cases that emit smoke; the value of the silent case is not read.
  float volume;        // of its sound
  bool brakeClip;      // it holds the surface's brake sound (else the rolling sound)
  eng::Color colour;
};

TEST_F(BikeFrameTest, SmokeAndSoundFollowTheSurface) {
  const eng::AudioClipPtr streetBrake = Clip("streetBrake"), streetRoll = Clip("streetRoll");
  const eng::AudioClipPtr grassBrake = Clip("grassBrake"), grassRoll = Clip("grassRoll");
  const eng::Color grey(0.8f, 0.8f, 0.8f), green(0.4f, 0.5f, 0.2f);
  const std::vector<SurfaceCase> cases = {
      {"street", 30, false, false, 0, false, grey},  // clean asphalt: no smoke while rolling
      {"grama", 30, false, true, 0.5f, false, green},  // dust and rolling noise on grass
      {"street", 30, true, true, 0.5f, true, grey},  // skid: volume speed / 60
      {"grama", 30, true, true, 0.5f, true, green},  // braking on grass skids, no rolling noise
  };
  for (const SurfaceCase& c : cases) {
    RigOptions o;
    o.streetTag = c.tag;
    // Captures the loop's locals by reference. That holds because the rig is built in the same
    // pass, while they still exist.
    o.configure = [&](BikeRig& r) {
      auto entry = [](const char* tag, bool dusty, eng::AudioClipPtr brake, eng::AudioClipPtr roll, eng::Color col) {
        BikeControl::HitGround h;
        h.tag = tag;
        // Marks a surface that gives off dust while the wheel merely rolls. Grass sets it and the
        // street does not, which is the whole difference between the first two cases.
        h.grounded = dusty;
        h.brakeSound = std::move(brake);
        h.groundSound = std::move(roll);
        h.brakeColor = col;
        return h;
      };
      r.bike->bikeSetting.hitGround = {entry("street", false, streetBrake, streetRoll, grey),
                                       entry("grama", true, grassBrake, grassRoll, green)};
      r.bike->bikeParticles.brakeParticlePrefab = kSmoke;
    };
    BikeRig r = Rig(o);
    r.bike->currentGear = 2;
    // Half throttle keeps a rolling case from being braked as one without input; a braking case
    // gets none.
    r.bike->accelFwd = c.brake ? 0.0f : 0.5f;
    r.bike->brake = c.brake;
    StepAt(r, c.speed, 3);
    SCOPED_TRACE(testing::Message() << c.tag << " at " << c.speed << (c.brake ? " braking" : ""));
    eng::GameObject* rear = r.bike->wheelParticles[1].get();
    ASSERT_TRUE(rear && r.bike->wheelParticles[0]) << "made on first contact";
    EXPECT_EQ(rear->name, "WheelParticle");
    EXPECT_EQ(rear->transform().parent(), &r.root->transform());
    auto* ps = rear->GetComponentInChildren<eng::ParticleSystem>(true);
    auto* src = rear->GetComponent<eng::AudioSource>();
    ASSERT_TRUE(ps && src);
    EXPECT_EQ(ps->emission.enabled, c.emitting);
    EXPECT_EQ(ps->startColor, c.colour);
    const bool grass = std::string(c.tag) == "grama";
    EXPECT_EQ(src->clip(), c.brakeClip ? (grass ? grassBrake : streetBrake) : (grass ? grassRoll : streetRoll));
    if (c.emitting) {
      EXPECT_TRUE(src->isPlaying());
      // For a skid the volume is speed / 60, so 30 gives 0.5.
      EXPECT_FLOAT_EQ(src->volume(), c.volume);
    }
  }
}

TEST_F(BikeFrameTest, AnUnknownSurfaceKeepsItsSoundAndColourAndOnlySkids) {
  RigOptions o;
  o.streetTag = "lama";
  o.configure = [](BikeRig& r) {
    BikeControl::HitGround dusty;
    dusty.tag = "grama";
    dusty.grounded = true;
    // The list holds grass alone while the street is tagged differently, so the lookup finds no
    // entry.
    r.bike->bikeSetting.hitGround = {dusty};
    r.bike->bikeParticles.brakeParticlePrefab = kSmoke;
  };
  BikeRig r = Rig(o);
  r.bike->currentGear = 2;
  r.bike->accelFwd = 0.5f;
  StepAt(r, 30, 3);
  eng::GameObject& rear = *r.bike->wheelParticles[1];
  auto* ps = rear.GetComponentInChildren<eng::ParticleSystem>(true);
  EXPECT_FALSE(ps->emission.enabled) << "no rolling dust on an unmatched surface";
  EXPECT_EQ(ps->startColor, eng::Color::White()) << "the template's colour stays";
  // Swaps throttle for the hand brake on the same rig: the smoke that stayed off while rolling
  // must now start, with no surface entry to help it.
  r.bike->accelFwd = 0;
  r.bike->brake = true;
  StepAt(r, 30, 2);
  EXPECT_TRUE(ps->emission.enabled) << "but it skids";
}

TEST_F(BikeFrameTest, WithoutASmokeTemplateThereAreNoWheelEffects) {
  BikeRig r = Rig();
  r.bike->brake = true;
  // The same speed and brake make smoke in the tests above, so its absence here comes from the
  // missing template.
  StepAt(r, 30, 5);
  EXPECT_FALSE(r.bike->wheelParticles[0] || r.bike->wheelParticles[1]);
  EXPECT_EQ(r.root->transform().FindDeep("WheelParticle"), nullptr);
}

TEST_F(BikeFrameTest, EveryNewContactPlaysTheImpactSound) {
  RigOptions o;
  o.configure = [](BikeRig& r) {
    auto* src = biketest::Child(r.world, r.root, "Impacto", {0, 0.5f, 0})->AddComponent<eng::AudioSource>();
    // A sound that started by itself would look like an impact.
    src->SetPlayOnAwake(false);
    src->SetClip(Clip("impact"));
    r.bike->bikeSounds.lowCrash = src;
  };
  BikeRig r = Rig(o);
  r.Seconds(0.5f);
  eng::AudioSource& sound = *r.bike->bikeSounds.lowCrash;
  // Settling on the street may already have played the sound, so it is stopped before the crate is
  // dropped.
  sound.Stop();
  ASSERT_FALSE(sound.isPlaying());
  // A crate falls on the seat.
  eng::GameObject* crate = biketest::Child(r.world, nullptr, "crate", {0, 3, 0});
  crate->AddComponent<eng::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
  crate->AddComponent<eng::Rigidbody>()->SetMass(5);
  // Sixty steps are 1.2 s, while a free fall from 3 m takes under 0.8 s. The loop ends at the
  // first step with sound, because the clip lasts a tenth of a second and could be over by a later
  // check.
  for (int i = 0; i < 60 && !sound.isPlaying(); ++i) r.Steps(1);
  EXPECT_TRUE(sound.isPlaying());
}

}  // namespace
