/*
 * Tests the colour-picker widgets against a small stand-alone picker, so that their results depend
 * on the widgets and not on a full picker's own rules. A widget is handed the picker through a raw
 * pointer, ui.Frame() runs once to bring the two into step, and then the test changes one side and
 * reads the other. Traffic goes both ways: widgets write through AssignColor or SetCurrentColor,
 * and the picker answers through its two change events. The hex parsing and formatting test needs
 * no UI world, as it calls static functions.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorLabel.h"
#include "engine/ui/ColorPresets.h"
#include "engine/ui/ColorSlider.h"
#include "engine/ui/ColorSliderImage.h"
#include "engine/ui/HexColorField.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SVBoxSlider.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using eng::Color;
using eng::ui::ColorComponent;

// A plain picker: it keeps RGBA and HSV in step with the usual mapping.
class PlainPicker : public eng::ui::ColorPickerBase {
 public:
  // These defaults agree with each other: opaque red is hue 0, saturation 1 and value 1.
  Color color{1, 0, 0, 1};
  float h = 0, s = 1, v = 1;
  // Goes up once per SetCurrentColor or AssignColor call, which lets a test notice a widget that
  // writes back when it should just follow.
  int changes = 0;

  Color CurrentColor() const override { return color; }
  // Value is the largest channel and saturation is the spread divided by it: {0.1, 0.6, 0.2} gives
  // v = 0.6 and s = 0.5 / 0.6, about 0.83. For black the largest channel is 0, so s is set to 0
  // instead of dividing by zero.
  void SetCurrentColor(const Color& c) override {
    color = c;
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    v = mx;
    s = mx > 0 ? (mx - mn) / mx : 0;
    Notify();
  }
  float GetValue(ColorComponent t) const override {
    switch (t) {
      case ColorComponent::R: return color.r;
      case ColorComponent::G: return color.g;
      case ColorComponent::B: return color.b;
      case ColorComponent::A: return color.a;
      case ColorComponent::Hue: return h;
      case ColorComponent::Saturation: return s;
      case ColorComponent::Value: return v;
    }
    // The seven components return above; this gives a number outside the enum a defined result.
    return 0;
  }
  void AssignColor(ColorComponent t, float x) override {
    switch (t) {
      case ColorComponent::R: color.r = x; break;
      case ColorComponent::G: color.g = x; break;
      case ColorComponent::B: color.b = x; break;
      case ColorComponent::A: color.a = x; break;
      case ColorComponent::Hue: h = x; break;
      case ColorComponent::Saturation: s = x; break;
      case ColorComponent::Value: v = x; break;
    }
    // The comparison depends on the enum listing Hue, Saturation and Value after the four
    // channels. Alpha is handed through because HSV does not carry it.
    if (t >= ColorComponent::Hue) color = eng::ui::HsvToColor(h, s, v, color.a);
    Notify();
  }

 private:
  // Runs after the fields are written, so a listener that calls back into GetValue reads the new
  // state. The count rises before the listeners run, and an assignment made by a listener would
  // add a second one.
  void Notify() {
    ++changes;
    onValueChanged.Invoke(color);
    onHSVChanged.Invoke(h, s, v);
  }
};

class ColorPickerControls : public ::testing::Test {
 protected:
  uitest::UiWorld ui;
  // Built through ui, so ui must stay declared above it: members are initialised in declaration
  // order.
  PlainPicker* picker = ui.w.CreateObject("Picker")->AddComponent<PlainPicker>();
};

TEST_F(ColorPickerControls, SliderAssignsItsComponentAndFollowsOtherChanges) {
  eng::ui::Image* area = ui.Box("SliderG", {100, 100}, {200, 20});
  auto* slider = area->gameObject().AddComponent<eng::ui::Slider>();
  auto* cs = area->gameObject().AddComponent<eng::ui::ColorSlider>();
  cs->hsvpicker = picker;
  cs->type = ColorComponent::G;
  ui.Frame();
  // Opaque red has no green, so the slider starts at 0.
  EXPECT_FLOAT_EQ(slider->value(), 0);
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(picker->color.g, 0.25f);
  // Taken after the slider's own assignment. SetCurrentColor accounts for one more change; a
  // slider that assigned the followed value back would make it two.
  const int changes = picker->changes;
  picker->SetCurrentColor({0.1f, 0.6f, 0.2f, 1});
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  EXPECT_EQ(picker->changes, changes + 1) << "following the picker does not assign back";
  // Pressing at three quarters of the slider's length.
  ui.Click({150, 100});
  // The box is centred on x = 100 and 200 wide, so it runs from 0 to 200 and 150 / 200 = 0.75.
  EXPECT_NEAR(picker->color.g, 0.75f, 0.02f);
}

TEST_F(ColorPickerControls, BoxSetsSaturationAndValueAndDrawsTheHue) {
  eng::ui::Image* frame = ui.Box("Frame", {300, 300}, {100, 100});
  eng::GameObject* boxObj = eng::ui::CreateElement(ui.w, "SVBox", &frame->gameObject());
  // Makes the box as large as its 100 x 100 frame, which the click arithmetic below relies on.
  boxObj->GetComponent<eng::ui::RectTransform>()->Stretch();
  boxObj->AddComponent<eng::ui::RawImage>();
  auto* box = boxObj->AddComponent<eng::ui::SVBoxSlider>();
  box->picker = picker;
  // Written straight to the field, so no event fires; the box has to pick the hue up during the
  // frame.
  picker->h = 1.0f / 3;  // green
  ui.Frame();
  // Saturation grows along x and value along y, so the last texel of both is the pure hue, here
  // green, and texel (0, 0) is black.
  const Color corner = box->texture()->GetPixel(eng::ui::SVBoxSlider::kSize - 1, eng::ui::SVBoxSlider::kSize - 1);
  EXPECT_NEAR(corner.g, 1, 0.01f);
  EXPECT_NEAR(corner.r, 0, 0.01f);
  EXPECT_NEAR(box->texture()->GetPixel(0, 0).g, 0, 0.01f) << "value 0 is black";
  // The frame covers 250 to 350 on both axes: (275 - 250) / 100 = 0.25 and (325 - 250) / 100 =
  // 0.75.
  ui.Click({275, 325});  // a quarter across, three quarters up
  EXPECT_NEAR(picker->s, 0.25f, 0.02f);
  EXPECT_NEAR(picker->v, 0.75f, 0.02f);
}

// Three and four digit codes double each digit, so the 8 in "#F80" becomes 0x88 = 136, while the
// 80 in "#FF8000" is 128. The leading # is optional. Five digits, letters past F and a code
// without digits are refused.
TEST(HexColorField, ParsesTheUsualForms) {
  struct Case {
    const char* text;
    bool ok;
    Color c;
  };
  const Case cases[] = {
      {"#FF8000", true, Color::FromBytes(255, 128, 0)},
      {"ff8000", true, Color::FromBytes(255, 128, 0)},
      {"#F80", true, Color::FromBytes(255, 136, 0)},
      {"#F808", true, Color::FromBytes(255, 136, 0, 136)},
      {"#11223344", true, Color::FromBytes(17, 34, 51, 68)},
      {"#12345", false, {}},
      {"#GG0000", false, {}},
      {"", false, {}},
      {"#", false, {}},
  };
  for (const Case& c : cases) {
    // Half grey matches none of the expected colours, so a refused code that still wrote part of
    // its result would be noticed.
    Color out{0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(eng::ui::HexColorField::ParseHex(c.text, out), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(out, c.c) << c.text;
    else EXPECT_EQ(out, Color(0.5f, 0.5f, 0.5f, 0.5f)) << "left alone: " << c.text;
  }
  // The flag decides whether alpha is appended; 64 is 0x40, the last two digits of the second
  // result.
  EXPECT_EQ(eng::ui::HexColorField::ToHex(Color::FromBytes(255, 128, 0, 64), false), "#FF8000");
  EXPECT_EQ(eng::ui::HexColorField::ToHex(Color::FromBytes(255, 128, 0, 64), true), "#FF800040");
}

TEST_F(ColorPickerControls, HexFieldShowsTheColourAndTakesAnEdit) {
  eng::ui::Image* img = ui.Box("Hex", {100, 100}, {120, 30});
  auto* field = img->gameObject().AddComponent<eng::ui::InputField>();
  auto* hex = img->gameObject().AddComponent<eng::ui::HexColorField>();
  hex->hsvpicker = picker;
  ui.Frame();
  EXPECT_EQ(field->text(), "#FF0000");
  // The text is set silently and the event raised by hand, which stands for a finished edit
  // without focus or key input.
  field->SetTextWithoutNotify("#00FF00");
  field->onEndEdit.Invoke(field->text());
  EXPECT_EQ(picker->color, Color(0, 1, 0, 1));
  field->onEndEdit.Invoke("nonsense");
  EXPECT_EQ(picker->color, Color(0, 1, 0, 1));
  EXPECT_EQ(field->text(), "#00FF00") << "a refused code shows the colour again";
}

TEST_F(ColorPickerControls, LabelGradientPresetsAndSetupGroups) {
  eng::ui::Text* t = eng::ui::CreateText(ui.w, "Label", ui.canvas, "");
  auto* label = t->gameObject().AddComponent<eng::ui::ColorLabel>();
  label->picker = picker;
  label->type = ColorComponent::Hue;
  label->prefix = "H: ";
  // The component is multiplied by this before it is shown: 0.5 * 360 = 180.
  label->maxValue = 360;
  picker->h = 0.5f;

  eng::ui::Image* bar = ui.Box("Hue", {100, 300}, {200, 20});
  bar->gameObject().AddComponent<eng::ui::RawImage>();
  auto* grad = bar->gameObject().AddComponent<eng::ui::ColorSliderImage>();
  grad->picker = picker;
  grad->type = ColorComponent::Hue;

  eng::ui::Button* swatch = eng::ui::CreateButton(ui.w, "Swatch", ui.canvas, "");
  auto* presets = ui.w.CreateObject("Presets")->AddComponent<eng::ui::ColorPresets>();
  presets->picker = picker;
  presets->presets = {{swatch, Color(0, 0, 1, 1)}};
  ui.Frame();
  EXPECT_EQ(t->text, "H: 180");
  EXPECT_NEAR(grad->ColorAt(0).r, 1, 1e-5);           // red
  EXPECT_NEAR(grad->ColorAt(1.0f / 3).g, 1, 1e-5);    // green
  EXPECT_NEAR(grad->ColorAt(2.0f / 3).b, 1, 1e-5);    // blue
  swatch->onClick.Invoke();
  EXPECT_EQ(picker->color, Color(0, 0, 1, 1));
  // One preset exists, so index 5 is out of range and must leave the blue chosen above untouched.
  presets->PresetSelect(5);  // no such preset
  EXPECT_EQ(picker->color, Color(0, 0, 1, 1));

  eng::ui::ColorPickerElements group;
  eng::GameObject* a = ui.w.CreateObject("A");
  // The null entry checks that Toggle skips empty slots instead of following them.
  group.Elements = {a, nullptr};
  group.Toggle(false);
  EXPECT_FALSE(a->activeSelf());
  group.Toggle(true);
  EXPECT_TRUE(a->activeSelf());
}

}  // namespace
