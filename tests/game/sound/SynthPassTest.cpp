// What both synthesisers run alike, checked on each of them.
#include <gtest/gtest.h>

#include "game/sound/Sonavel.h"
#include "game/sound/Sonavel_mobile.h"
#include "tests/game/sound/SynthTestKit.h"

namespace {

using synthtest::Flat;
using synthtest::ToneClip;

template <class S>
class SynthPassTest : public synthtest::SynthWorld {
 protected:
  // A synthesiser heard from 1 m.
  S* Make() {
    listener->transform().SetPosition({0, 0, 1});
    auto* s = engineObject->template AddComponent<S>();
    s->objAudioListner = listener;
    return s;
  }
};
using Synths = ::testing::Types<Sonavel, Sonavel_mobile>;
TYPED_TEST_SUITE(SynthPassTest, Synths);

// Re-activated, the start-up runs again 0.15 s later only while the idle layer has no
// source; the start-up is what puts spatialBlend back to 1.
TYPED_TEST(SynthPassTest, ReactivationRestartsOnlyWithoutAnIdleSource) {
  for (bool withIdle : {false, true}) {
    SCOPED_TRACE(withIdle ? "idle sounding" : "no idle clip");
    this->engineObject = this->w.CreateObject("engine");
    TypeParam* s = this->Make();
    if (withIdle) {
      s->idleClip = ToneClip("idle");
      s->idleVolCurve = Flat(0.5f);
    }
    this->Frames(3);
    s->spatialBlend = 0.3f;
    this->engineObject->SetActive(false);
    this->Frames(1);
    this->engineObject->SetActive(true);
    this->Frames(5);  // 0.1 s: still waiting
    EXPECT_EQ(s->spatialBlend, 0.3f);
    this->Frames(10);
    EXPECT_EQ(static_cast<bool>(s->idleSource), withIdle);
    EXPECT_EQ(s->spatialBlend, withIdle ? 0.3f : 1.0f);
  }
}

}  // namespace
