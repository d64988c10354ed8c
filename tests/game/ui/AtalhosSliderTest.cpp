#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/AtalhosSlider.h"

namespace {

using eng::Key;

class AtalhosSliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MakeCurrent();
    input = std::make_shared<eng::ScriptedInput>();
    world.Ext<eng::Input>().SetSource(input);
    canvas = eng::ui::CreateCanvas(world, "Canvas");
    keys = canvas->AddComponent<AtalhosSlider>();
  }
  eng::ui::Slider* NewSlider(float min, float max, float value) {
    auto* s = eng::ui::CreateElement(world, "Slider", canvas)->AddComponent<eng::ui::Slider>();
    s->minValue = min;
    s->maxValue = max;
    s->SetValueWithoutNotify(value);
    s->onValueChanged.AddListener([this](float) { ++heard; });
    return s;
  }
  // Holds the keys for `frames` frames of 1/60 s, then lets go.
  void Hold(std::initializer_list<Key> ks, int frames) {
    for (Key k : ks) input->next.Set(k, true);
    world.RunFrames(frames);
    for (Key k : ks) input->next.Set(k, false);
    world.Step(1.0 / 60);
  }
  eng::World world;
  std::shared_ptr<eng::ScriptedInput> input;
  eng::GameObject* canvas = nullptr;
  AtalhosSlider* keys = nullptr;
  int heard = 0;
};

TEST_F(AtalhosSliderTest, APressStepsAndAHeldKeyMovesSteadilyAcrossTheSlidersRange) {
  struct Case {
    float min, max, start;
  };
  // The same shares of two ranges: a gloss 0..1 and a mixer level of -80..20 dB.
  for (const Case c : {Case{0, 1, 0.5f}, Case{-80, 20, -30}}) {
    eng::ui::Slider* s = NewSlider(c.min, c.max, c.start);
    keys->atalhos.clear();
    keys->Add(Key::Minus, Key::Equals, s);
    const float range = c.max - c.min;
    heard = 0;
    Hold({Key::Equals}, 1);
    EXPECT_NEAR(s->value(), c.start + range * keys->passo, range * 1e-4f);
    EXPECT_EQ(heard, 1) << "the slider's listeners hear the change";
    // One second held: a step, then after the repeat delay half the range a second.
    Hold({Key::Minus}, 60);
    const float held = 1.0f - keys->atrasoRepeticao;
    EXPECT_NEAR(s->value(), c.start - range * keys->porSegundo * held, range * keys->porSegundo / 30)
        << c.min << ".." << c.max;
    // Held long enough, it stops at the end of the range.
    Hold({Key::Minus}, 240);
    EXPECT_FLOAT_EQ(s->value(), c.min);
  }
}

TEST_F(AtalhosSliderTest, AHiddenOrLockedSliderAndBothKeysTogetherMoveNothing) {
  eng::ui::Slider* s = NewSlider(0, 1, 0.5f);
  keys->Add(Key::Minus, Key::Equals, s);
  s->gameObject().SetActive(false);
  Hold({Key::Equals}, 10);
  s->gameObject().SetActive(true);
  s->interactable = false;
  Hold({Key::Equals}, 10);
  s->interactable = true;
  Hold({Key::Minus, Key::Equals}, 30);
  EXPECT_FLOAT_EQ(s->value(), 0.5f);
  EXPECT_EQ(heard, 0);
}

}  // namespace
