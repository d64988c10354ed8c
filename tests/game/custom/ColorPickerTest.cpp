#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/custom/ColorPicker.h"
#include "tests/engine/prefs/LogCapture.h"

namespace {

using eng::Color;
using eng::ui::ColorComponent;

// A picker with no target: what it does with its own colour, notifications and
// element groups, without a motorbike or helmet to paint.
class PickerTest : public ::testing::Test {
 protected:
  PickerTest() { w.MakeCurrent(); }
  ColorPicker* Make(bool showRgb, bool showHsv) {
    eng::World::BuildScope scope(w);
    rgb = w.CreateObject("SlidersRgb");
    hsv = w.CreateObject("SlidersHsv");
    auto* caption = w.CreateObject("Legenda")->AddComponent<eng::ui::Text>();
    picker = w.CreateObject("Seletor")->AddComponent<ColorPicker>();
    picker->Setup.ShowRgb = showRgb;
    picker->Setup.ShowHsv = showHsv;
    picker->Setup.RgbSliders.Elements = {rgb};
    picker->Setup.HsvSliders.Elements = {hsv};
    picker->Setup.SliderToggleButtonText = caption;
    picker->onValueChanged.AddListener([this](Color) { ++changes; });
    return picker;
  }
  std::string Caption() const { return picker->Setup.SliderToggleButtonText->text; }

  eng::World w;
  eng::GameObject *rgb = nullptr, *hsv = nullptr;
  ColorPicker* picker = nullptr;
  int changes = 0;
};

TEST_F(PickerTest, ExactlyOneSliderGroupShowsWhateverTheSetUpSays) {
  struct Case {
    bool showRgb, showHsv;
    bool rgbShown;
  };
  // Both or neither on would show both or no sliders: the RGB ones show instead.
  for (const Case c : {Case{true, false, true}, Case{false, true, false}, Case{true, true, true},
                       Case{false, false, true}}) {
    Make(c.showRgb, c.showHsv);
    w.Step(1.0 / 60);
    EXPECT_EQ(rgb->activeSelf(), c.rgbShown) << c.showRgb << c.showHsv;
    EXPECT_NE(hsv->activeSelf(), c.rgbShown) << c.showRgb << c.showHsv;
    EXPECT_EQ(Caption(), c.rgbShown ? "RGB" : "HSV");
    picker->ToggleColorSliders();  // the toggle keeps exactly one
    EXPECT_NE(rgb->activeSelf(), c.rgbShown);
    EXPECT_EQ(hsv->activeSelf(), c.rgbShown);
    EXPECT_EQ(Caption(), c.rgbShown ? "HSV" : "RGB");
  }
}

// Every channel counts, alpha as much as red, green and blue: a colour that differs from
// the current one in any single channel by a step of 1/255 is a change.
TEST_F(PickerTest, AColourWithinHalfAStepIsTheSameAndOneStepIsAChange) {
  Make(true, false);
  w.Step(1.0 / 60);
  const Color base(0.2f, 0.4f, 0.6f, 0.8f);
  picker->SetCurrentColor(base);
  struct Case {
    float Color::*channel;
    const char* name;
    float steps;  // of 1/255, added to the channel
    bool changed;
  };
  const Case cases[] = {
      {&Color::g, "green", 0.3f, false}, {&Color::g, "green", 0.45f, false}, {&Color::g, "green", 1, true},
      {&Color::g, "green", 2, true},     {&Color::r, "red", 0.45f, false},   {&Color::r, "red", 1, true},
      {&Color::b, "blue", 0.45f, false}, {&Color::b, "blue", -1, true},      {&Color::a, "alpha", 0.45f, false},
      {&Color::a, "alpha", 1, true},     {&Color::a, "alpha", -2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.steps) + " steps");
    picker->SetCurrentColor(base);
    changes = 0;
    Color next = base;
    next.*c.channel += c.steps / 255;
    picker->SetCurrentColor(next);
    EXPECT_EQ(changes, c.changed ? 1 : 0);
    EXPECT_EQ(picker->CurrentColor().*c.channel == base.*c.channel, !c.changed);
  }
}

TEST_F(PickerTest, AnUnknownComponentReadsZeroChangesNothingAndLogsOnce) {
  Make(true, false);
  w.Step(1.0 / 60);
  picker->SetCurrentColor({0.2f, 0.4f, 0.6f, 0.8f});
  const Color before = picker->CurrentColor();
  eng::ResetLogOnce();
  testlog::LogCapture log;
  const auto unknown = static_cast<ColorComponent>(9);
  changes = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(picker->GetValue(unknown), 0);
    picker->AssignColor(unknown, 0.5f);
  }
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(picker->CurrentColor(), before);
  int lines = 0;
  for (const auto& l : log.lines()) lines += l.text.find("colour component 9") != std::string::npos;
  EXPECT_EQ(lines, 2) << "one for reading, one for writing";
  // The known ones read what is stored, hue, saturation and value in 0..1.
  EXPECT_FLOAT_EQ(picker->GetValue(ColorComponent::A), 0.8f);
  EXPECT_NEAR(picker->GetValue(ColorComponent::Hue), 210.0f / 360, 0.01f);
  EXPECT_NEAR(picker->GetValue(ColorComponent::Value), 0.6f, 0.01f);
}

TEST_F(PickerTest, AlphaAloneNotifiesAndLeavesHueSaturationAndValue) {
  Make(true, false);
  w.Step(1.0 / 60);
  picker->SetCurrentColor({1, 0.5f, 0, 1});
  const float h = picker->H(), s = picker->S(), v = picker->V();
  int hsvChanges = 0;
  picker->onHSVChanged.AddListener([&](float, float, float) { ++hsvChanges; });
  changes = 0;
  picker->AssignColor(ColorComponent::A, 0.3f);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(hsvChanges, 1);
  EXPECT_FLOAT_EQ(picker->CurrentColor().a, 0.3f);
  EXPECT_EQ(picker->H(), h);
  EXPECT_EQ(picker->S(), s);
  EXPECT_EQ(picker->V(), v);
  // Hue 1 (a full turn) is the red of hue 0.
  picker->AssignColor(ColorComponent::Hue, 1);
  EXPECT_NEAR(picker->R(), 1, 1e-6f);
  EXPECT_NEAR(picker->G(), 0, 1e-6f);
  EXPECT_NEAR(picker->B(), 0, 1e-6f);
}

}  // namespace
