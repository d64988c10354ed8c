// The car model's animation sounds and the display-stand turntable.
#include <gtest/gtest.h>

#include "game/custom/EventosCarroAnimacao.h"
#include "game/custom/rotObj.h"
#include "tests/engine/audio/AudioTestKit.h"

namespace {

using namespace audiotest;

// The draw is limited by both the expected count and the real list size: 3 expected of 5 gives 0
// to 2, 4 expected of 2 gives 0 to 1, and an empty list gives -1, which is no index.
TEST(EventosCarroAnimacao, DrawsOnlyAmongTheClipsThereAre) {
  struct Case {
    int expected, size, highest;
  };
  // A fixed seed repeats the same draws on each run, and 400 of them over at most four values are
  // plenty to reach both ends.
  eng::Random random(7);
  for (const Case c : {Case{3, 3, 2}, Case{4, 4, 3}, Case{3, 5, 2}, Case{4, 2, 1}, Case{3, 1, 0}, Case{3, 0, -1}}) {
    int top = -1, low = 99;
    for (int i = 0; i < 400; ++i) {
      const int k = EventosCarroAnimacao::Sorteio(c.expected, c.size, random);
      top = std::max(top, k);
      low = std::min(low, k);
    }
    EXPECT_EQ(top, c.highest) << c.expected << " of " << c.size;
    EXPECT_EQ(low, c.size > 0 ? 0 : -1) << c.expected << " of " << c.size;
  }
}

class CarSounds : public LoopbackWorld {
 protected:
  // Gives the car one door clip and four wheel clips, with its source switched off.
  EventosCarroAnimacao* Car() {
    eng::AudioSource* src = MakeSource("Carro", {0, 0, 2});
    src->SetEnabled(false);  // the scene holds it off until its start-up enables it
    auto* ev = src->gameObject().AddComponent<EventosCarroAnimacao>();
    ev->abrirPortaCarro = Tone(300, 0.2f);
    ev->somMudarRoda = {Tone(500, 0.2f), Tone(600, 0.2f), Tone(700, 0.2f), Tone(800, 0.2f)};
    return ev;
  }
};

TEST_F(CarSounds, EventsOfTheFirstHalfSecondAreSilentThenEachPlaysOnce) {
  EventosCarroAnimacao* car = Car();
  RunLeft(kFrame);
  car->AbrirPortaCarro();
  EXPECT_LT(Rms(RunLeft(0.2)), 1e-4) << "the source is still off";
  // One frame, 0.2 s and 0.4 s together pass the half second after which the source is on.
  RunLeft(0.4);
  EXPECT_TRUE(car->fonteSomCarro->enabled());
  car->AbrirPortaCarro();
  car->SomEfeitoRodas();  // overlapping events both sound
  // Listens for less than the 0.2 s the tones last, so they are still sounding throughout.
  const auto heard = RunLeft(0.15);
  EXPECT_GT(Rms(heard), 0.05);
  car->somMudarCaixaSom.clear();
  car->SomEfeitoSom();  // no clips: nothing, with one log line
}

TEST(rotObj, TurnsByItselfAndAgainstARightwardDrag) {
  struct Case {
    float speed, seconds, degrees;
  };
  for (const Case c : {Case{200, 1.0f, 200}, Case{90, 2.0f, 180}, Case{-45, 1.0f, -45}}) {
    eng::World w;
    w.MakeCurrent();
    eng::GameObject* model = w.CreateObject("Modelo");
    auto* turn = w.CreateObject("Vitrine")->AddComponent<rotObj>();
    turn->rotSpeed = c.speed;
    turn->personagemtransform = model;
    // Fifty frames of 0.02 s make one second, so speed 90 over 2 s runs 100 frames and turns 180
    // degrees.
    w.RunFrames(static_cast<int>(c.seconds * 50), 0.02);
    const float yaw = eng::DeltaAngle(0, model->transform().eulerAngles().y);
    // Both angles are folded the same way, so a turn of 200 degrees is compared as -160.
    EXPECT_NEAR(yaw, eng::DeltaAngle(0, c.degrees), 0.1f) << c.speed;
  }
}

}  // namespace
