/*
 * Exercises toggles, sliders, buttons, dropdowns and input fields through code calls as well as
 * simulated pointer and key input. Most tests attach a listener that appends to a local vector,
 * then compare the whole vector, so a missing, extra or misordered notification fails. Setters
 * named WithoutNotify are used to move a control silently into the state the next step needs.
 * Pointer positions are worked out from the boxes' centres and sizes.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using eng::Vec2;
using namespace eng::ui;

namespace {

// Builds a 40 x 40 toggle centred on pos with a check mark as its child. A null group leaves the
// toggle independent.
Toggle* MakeToggle(uitest::UiWorld& ui, const std::string& name, Vec2 pos, ToggleGroup* group = nullptr) {
  Image* img = ui.Box(name, pos, {40, 40});
  Toggle* t = img->gameObject().AddComponent<Toggle>();
  Image* check = ui.Box(name + " Check", {20, 20}, {20, 20}, &img->gameObject());
  // The check is drawn over the toggle's box, so it is taken out of raycasts and the pointer finds
  // the toggle's own image.
  check->raycastTarget = false;
  t->graphic = check;
  if (group) t->SetGroup(group);
  return t;
}

TEST(Toggle, NotifiesOnEveryChangeFromCodeToo) {
  uitest::UiWorld ui;
  Toggle* t = MakeToggle(ui, "Sound", {100, 100});
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  t->SetIsOn(true);
  t->SetIsOn(true);  // no change, no call
  // Turns the toggle off without a call, so the click below turns it on again. That is why the log
  // holds two trues in a row with no false between them.
  t->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(t->isOn());
  ui.Click({100, 100});
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  // The check mark is switched through its enabled flag, which has to match the toggle's state
  // after a click and after a code change alike.
  EXPECT_TRUE(t->graphic->enabled());
  t->SetIsOn(false);
  EXPECT_FALSE(t->graphic->enabled());
  EXPECT_EQ(seen.size(), 3u);
}

TEST(Toggle, GroupSwitchesTheOthersOffBeforeTheNewOneNotifies) {
  uitest::UiWorld ui;
  ToggleGroup* group = ui.w.CreateObject("Group")->AddComponent<ToggleGroup>();
  Toggle* low = MakeToggle(ui, "Low", {100, 100}, group);
  Toggle* high = MakeToggle(ui, "High", {200, 100}, group);
  std::vector<std::string> seen;
  low->onValueChanged.AddListener([&](bool on) { seen.push_back(on ? "low on" : "low off"); });
  high->onValueChanged.AddListener([&](bool on) { seen.push_back(on ? "high on" : "high off"); });
  low->SetIsOn(true);
  ui.Click({200, 100});
  // The old toggle reports off before the new one reports on, so a listener on the new toggle can
  // rely on the group holding one active toggle.
  EXPECT_EQ(seen, (std::vector<std::string>{"low on", "low off", "high on"}));
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{high});

  // Without allowSwitchOff a click on the toggle that is on keeps it on.
  seen.clear();
  ui.Click({200, 100});
  EXPECT_TRUE(high->isOn());
  EXPECT_TRUE(seen.empty());
  // The same click now switches the active toggle off, which leaves the group with none on.
  group->allowSwitchOff = true;
  ui.Click({200, 100});
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(seen, (std::vector<std::string>{"high off"}));
}

Slider* MakeSlider(uitest::UiWorld& ui) {
  // A 200-unit track from x = 100 to 300 with a fill and a handle.
  Image* track = ui.Box("Slider", {200, 300}, {200, 20});
  Slider* s = track->gameObject().AddComponent<Slider>();
  Image* fill = ui.Box("Fill", {0, 0}, {0, 0}, &track->gameObject());
  fill->rectTransform()->Stretch();
  // A press on the filled part should land on the track, which carries the slider.
  fill->raycastTarget = false;
  s->fillRect = fill->rectTransform();
  return s;
}

TEST(Slider, WholeNumbersRoundHalfToEvenAndClamp) {
  uitest::UiWorld ui;
  Slider* s = MakeSlider(ui);
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  struct Case {
    float set, want;
  };
  const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {3.4f, 3}, {11, 10}, {-1, 0}, {7, 7}};
  for (const Case& c : cases) {
    s->SetValue(c.set);
    EXPECT_EQ(s->value(), c.want) << c.set;
  }
}

TEST(Slider, ListenersAddedAtRunTimeHearPointerAndCodeChanges) {
  uitest::UiWorld ui;
  Slider* s = MakeSlider(ui);
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  // Lays the track out before the pointer is turned into a value.
  ui.Frame();
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // (160 - 100) / 200 = 0.3, which on a range of 0 to 10 is 3.
  ui.MouseDown({160, 300});  // 30 % along the track
  EXPECT_EQ(s->value(), 3);
  // (250 - 100) / 200 = 0.75 gives 7.5, and the tie rounds to the even 8.
  ui.MouseMove({250, 300});  // dragging follows at once, no threshold
  EXPECT_EQ(s->value(), 8);
  ui.MouseUp();
  // Moves the value from 8 to 1 without a call, so the SetValue(1) after it changes nothing and
  // stays silent too.
  s->SetValueWithoutNotify(1);
  s->SetValue(1);  // unchanged: silent
  s->SetValue(5);
  EXPECT_EQ(seen, (std::vector<float>{3, 8, 5}));
  ui.Frame();
  // Value 5 of 10 fills half of the 200-unit track.
  EXPECT_NEAR(s->fillRect->worldRect().width, 100, 0.01f);  // the fill follows the value
}

TEST(Button, ColourTintShowsPressedAndDisabled) {
  uitest::UiWorld ui;
  Button* b = CreateButton(ui.w, "B", ui.canvas, "Go");
  ui.Frame();
  Graphic* g = b->targetGraphic.get();
  // Read after a frame, so the press is aimed at the button's laid-out position.
  const eng::Vec3 p = b->transform().position();
  ui.MouseDown({p.x, p.y});
  EXPECT_EQ(g->transitionTint, b->colors.pressedColor);
  ui.MouseUp();
  EXPECT_EQ(g->transitionTint, b->colors.normalColor);
  // The button's own interactable flag stays untouched; the group on the same object is what
  // disables it. The new tint is read after a frame.
  b->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  ui.Frame();
  EXPECT_FALSE(b->IsInteractable());
  EXPECT_EQ(g->transitionTint, b->colors.disabledColor);
}

TEST(Button, SpriteSwapShowsThePressedSprite) {
  uitest::UiWorld ui;
  Button* b = CreateButton(ui.w, "B", ui.canvas, "Go");
  b->transition = Transition::SpriteSwap;
  // No texture is needed, since the test compares sprites and does not look at pixels.
  b->spriteState.pressedSprite = Sprite::Create("pressed", nullptr, {0, 0, 1, 1}, {10, 10});
  ui.Frame();
  const eng::Vec3 p = b->transform().position();
  ui.MouseDown({p.x, p.y});
  EXPECT_EQ(b->image()->activeSprite(), b->spriteState.pressedSprite);
  ui.MouseUp();
  // Pressing works through the override, so clearing it on release lets the image's own sprite
  // show again.
  EXPECT_EQ(b->image()->overrideSprite, nullptr);
}

TEST(Dropdown, ChoosingAnOptionNotifiesAndShowsIt) {
  uitest::UiWorld ui;
  Image* img = ui.Box("Quality", {400, 400}, {200, 30});
  Dropdown* d = img->gameObject().AddComponent<Dropdown>();
  d->captionText = CreateText(ui.w, "Label", &img->gameObject(), "");
  d->AddOptions({"Low", "Medium", "High"});
  std::vector<int> seen;
  d->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
  ui.Click({400, 400});
  ASSERT_TRUE(d->isExpanded());
  // Rows hang below the dropdown, 30 units each: the third row's middle.
  ui.Click({400, 385 - 30 * 2 - 15});
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(d->captionText->text, "High");
  // Back to the first option without a call, so the log still holds just the choice made by the
  // click.
  d->SetValueWithoutNotify(0);
  EXPECT_EQ(seen, (std::vector<int>{2}));
  // A click beside the open list closes it without a choice.
  ui.Click({400, 400});
  ui.Click({50, 50});
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(d->value(), 0);
}

TEST(InputField, ContentTypeAndLimitRefuseCharacters) {
  uitest::UiWorld ui;
  Image* img = ui.Box("Field", {400, 400}, {200, 30});
  InputField* f = img->gameObject().AddComponent<InputField>();
  f->contentType = ContentType::IntegerNumber;
  f->characterLimit = 4;
  // The minus sign is allowed and counts towards the limit. The letter is dropped without using up
  // a place, so "-123" fills the four characters and the final 4 is cut.
  f->SetText("-12a34");
  EXPECT_EQ(f->text(), "-123");
  f->contentType = ContentType::Standard;
  f->characterLimit = 3;
  // The limit counts characters, not bytes: ç and ã take two bytes each in UTF-8, so a limit of
  // three bytes would cut ã in half.
  f->SetText("çãoé");
  EXPECT_EQ(f->text(), "ção");
  std::vector<std::string> ended;
  f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  ui.Click({400, 400});
  EXPECT_TRUE(f->isFocused());
  ui.Click({50, 50});  // a press elsewhere ends the edit
  ui.Frame();
  EXPECT_FALSE(f->isFocused());
  // Losing focus ends the edit once, even though a further frame runs after the press.
  EXPECT_EQ(ended, (std::vector<std::string>{"ção"}));
}

TEST(InputField, TypingEditsTheFocusedFieldAndReturnEndsTheEdit) {
  uitest::UiWorld ui;
  Image* img = ui.Box("Name", {400, 400}, {200, 30});
  InputField* f = img->gameObject().AddComponent<InputField>();
  f->contentType = ContentType::Alphanumeric;
  f->textComponent = CreateText(ui.w, "Shown", &img->gameObject(), "");
  std::vector<std::string> ended;
  f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  // Press and release get a frame each, so the field sees a separate key-down for every tap.
  // Setting both before one frame would leave the key up and the press unseen.
  auto tap = [&](eng::Key k) {
    ui.input->next.Set(k, true);
    ui.Frame();
    ui.input->next.Set(k, false);
    ui.Frame();
  };
  tap(eng::Key::A);  // not focused yet: ignored
  ui.Click({400, 400});
  tap(eng::Key::M);
  tap(eng::Key::Alpha1);
  tap(eng::Key::Space);  // refused by the content type
  tap(eng::Key::X);
  tap(eng::Key::Backspace);
  // Space is refused, and Backspace takes away the x, so m and 1 remain. The letters are lower
  // case because Shift is not held.
  EXPECT_EQ(f->text(), "m1");
  EXPECT_EQ(f->textComponent->text, "m1");
  tap(eng::Key::Return);
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"m1"}));
}

}  // namespace
