// A window with one canvas of every kind of control, to try the interface with the
// mouse: buttons (a click counter and a hold button), a toggle group, a slider, a
// drop-down, a scroll view and labels in the game's scripts.
//   ui_demo [--frames N] [--shot file.png]
// With --frames it stops after N frames; with --shot it saves the last frame.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Pins an element to its parent's upper-left corner, so pos counts right and down from there. The
// y is negated because anchoredPosition grows upward: {40, 110} is stored as (40, -110). With both
// anchors on one point, sizeDelta is the element's full size, so {200, 50} there covers 110 to 160
// below the top. The RectTransform is not checked for null, so pass only components whose object
// has one.
RectTransform* Place(Component* c, Vec2 pos, Vec2 size) {
  auto* rt = c->gameObject().GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 1};  // from the upper-left corner
  rt->pivot = {0, 1};
  rt->anchoredPosition = {pos.x, -pos.y};
  rt->sizeDelta = size;
  return rt;
}

// Builds the whole interface once, before the first frame. The listeners below capture plain Text
// pointers, so those labels must live as long as the controls that write to them.
void Build(World& w) {
  GameObject* canvas = CreateCanvas(w, "Canvas", {1280, 720}, 0.5f);
  CreateEventSystem(w);
  Image* bg = CreateImage(w, "Background", canvas, Color(0.12f, 0.14f, 0.18f, 1));
  bg->rectTransform()->Stretch();
  Place(CreateText(w, "Title", canvas, "Interface demo", 36, Color::White()), {40, 30}, {600, 50});

  // A click counter.
  Button* click = CreateButton(w, "Click", canvas, "Click me");
  Place(click, {40, 110}, {200, 50});
  Text* clicks = CreateText(w, "Clicks", canvas, "clicks: 0", 22, Color::White());
  Place(clicks, {260, 120}, {200, 40});
  // The listener outlives this function, so the counter lives on the heap and the lambda holds a
  // share of it; a reference to a local would dangle. It is raised before it is printed, so the
  // first click shows "clicks: 1".
  auto count = std::make_shared<int>(0);
  click->onClick.AddListener([clicks, count] { clicks->text = "clicks: " + std::to_string(++*count); });

  // A hold button: one value on press, another on release.
  Button* hold = CreateButton(w, "Hold", canvas, "Hold");
  Place(hold, {40, 180}, {200, 50});
  Text* held = CreateText(w, "Held", canvas, "released", 22, Color::White());
  Place(held, {260, 190}, {200, 40});
  hold->onPress.AddListener([held] { held->text = "held"; });
  hold->onRelease.AddListener([held] { held->text = "released"; });

  // A toggle group.
  ToggleGroup* group = w.CreateObject("Quality")->AddComponent<ToggleGroup>();
  const char* names[] = {"Low", "Medium", "High"};
  for (int i = 0; i < 3; ++i) {
    Image* box = CreateImage(w, names[i], canvas, Color(0.9f, 0.9f, 0.9f, 1));
    // Boxes start at x = 40, 190 and 340. Each label starts 40 to the right of its box, which
    // leaves a gap of 10 after the 30 wide box.
    Place(box, {40 + 150.0f * static_cast<float>(i), 260}, {30, 30});
    Toggle* t = box->gameObject().AddComponent<Toggle>();
    Image* check = CreateImage(w, "Check", &box->gameObject(), Color(0.1f, 0.6f, 0.2f, 1));
    check->rectTransform()->Stretch({5, 5}, {-5, -5});
    // The check mark lies over the box, so it must let the pointer through to the box, which
    // carries the Toggle.
    check->raycastTarget = false;
    t->graphic = check;
    t->SetGroup(group);
    // Only index 1, "Medium", starts on. The state is set without notifying, so building the group
    // does not count as a choice by the user.
    t->SetIsOnWithoutNotify(i == 1);
    Place(CreateText(w, "Label", canvas, names[i], 22, Color::White()), {80 + 150.0f * static_cast<float>(i), 262},
          {100, 30});
  }

  // A slider with whole numbers.
  Image* track = CreateImage(w, "Slider", canvas, Color(0.3f, 0.3f, 0.35f, 1));
  Place(track, {40, 320}, {400, 20});
  Slider* slider = track->gameObject().AddComponent<Slider>();
  Image* fill = CreateImage(w, "Fill", &track->gameObject(), Color(0.2f, 0.5f, 0.9f, 1));
  fill->rectTransform()->Stretch();
  // The fill covers part of the track. As a raycast target it would take presses meant for the
  // track, where the Slider sits.
  fill->raycastTarget = false;
  slider->fillRect = fill->rectTransform();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  Text* value = CreateText(w, "Value", canvas, "volume: 0", 22, Color::White());
  Place(value, {460, 314}, {200, 30});
  // With wholeNumbers set the value has no fraction, so the cast to int loses nothing.
  slider->onValueChanged.AddListener([value](float v) { value->text = "volume: " + std::to_string(static_cast<int>(v)); });
  // No listener runs here, which is why the label is created with "volume: 0" already in it.
  // Change the two together.
  slider->SetValueWithoutNotify(0);

  // A drop-down.
  Image* ddImg = CreateImage(w, "Resolution", canvas, Color(0.9f, 0.9f, 0.9f, 1));
  Place(ddImg, {40, 370}, {300, 36});
  Dropdown* dd = ddImg->gameObject().AddComponent<Dropdown>();
  Text* caption = CreateText(w, "Caption", &ddImg->gameObject(), "", 20);
  caption->rectTransform()->Stretch({10, 0}, {-10, 0});
  caption->alignment = TextAnchor::MiddleLeft;
  // The caption fills nearly all of the drop-down's face and must not catch the click that opens
  // it.
  caption->raycastTarget = false;
  dd->captionText = caption;
  dd->itemHeight = 36;
  dd->itemFontSize = 20;
  dd->AddOptions({"1280 x 720", "1600 x 900", "1920 x 1080"});

  // A scroll view of rows.
  Image* view = CreateImage(w, "Scroll View", canvas, Color(0.2f, 0.22f, 0.26f, 1));
  Place(view, {700, 110}, {500, 260});
  // The content is 600 high in a view of 260, so rows outside the view have to be clipped.
  view->gameObject().AddComponent<RectMask2D>();
  ScrollRect* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  Image* content = CreateImage(w, "Content", &view->gameObject(), Color(0, 0, 0, 0));
  auto* crt = content->rectTransform();
  // The content spans the view's top edge and hangs down from it: a sizeDelta x of 0 means exactly
  // the view's width, and the pivot at the top keeps row 1 in place when the height changes. The
  // height is 12 rows of 50, so it must follow the row count in the loop below.
  crt->anchorMin = {0, 1};
  crt->anchorMax = {1, 1};
  crt->pivot = {0.5f, 1};
  crt->sizeDelta = {0, 12 * 50};
  scroll->content = crt;
  for (int i = 0; i < 12; ++i) {
    Button* row = CreateButton(w, "Row", &content->gameObject(), "Row " + std::to_string(i + 1),
                               i % 2 ? Color(0.85f, 0.85f, 0.9f, 1) : Color(0.95f, 0.95f, 1, 1));
    auto* rrt = row->gameObject().GetComponent<RectTransform>();
    rrt->anchorMin = {0, 1};
    rrt->anchorMax = {1, 1};
    rrt->pivot = {0.5f, 1};
    // Each row is 20 narrower than the content, 10 on each side. A 44 high row in a step of 50,
    // moved down by 3, leaves 3 free above and below: the first covers 3 to 47, the last 553 to
    // 597.
    rrt->sizeDelta = {-20, 44};
    rrt->anchoredPosition = {0, -50.0f * static_cast<float>(i) - 3};
  }

  // Labels in the game's scripts.
  const char* samples[] = {"Ação, coração e pão", "Привет, мир", "Καλημέρα", "مرحبا بالعالم", "สวัสดีชาวโลก",
                           "नमस्ते दुनिया", "こんにちは世界"};
  // Four labels to a line: index 3 lands at x = 940, y = 470, and index 4 wraps to x = 40, y =
  // 530. The bound of 7 must match the number of samples.
  for (int i = 0; i < 7; ++i)
    Place(CreateText(w, "Script", canvas, samples[i], 26, Color(1, 0.9f, 0.6f, 1)),
          {40 + 300.0f * static_cast<float>(i % 4), 470 + 60.0f * static_cast<float>(i / 4)}, {290, 50});
}

}  // namespace

int main(int argc, char** argv) {
  // A negative count means no limit; the loop then runs until the window is closed or Escape is
  // pressed.
  int frames = -1;
  std::string shot;
  // Options are read in pairs of name and value. A last option without a value is ignored, so
  // argv[i + 1] stays in range.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--frames") frames = std::atoi(argv[i + 1]);
    if (a == "--shot") shot = argv[i + 1];
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "ui_demo: no video: %s\n", SDL_GetError());
    return 1;
  }
  WindowOptions options;
  options.title = "Interface demo";
  auto window = Window::Open(options);
  if (!window) return 1;
  World world;
  world.MakeCurrent();
  SteadyClock clock;
  world.SetClock(&clock);
  auto input = std::make_shared<SdlInput>();
  world.Ext<Input>().SetSource(input);
  Build(world);
  bool quit = false;
  for (int f = 0; !quit && (frames < 0 || f < frames); ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // Quitting only ends the outer loop: the events left in the queue and the current frame are
      // still handled.
      if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)) quit = true;
      input->Handle(e);
    }
    // Read again each frame, so a resized window gives the viewport and the input the same new
    // size in pixels.
    const glm::ivec2 size = window->drawableSize();
    input->SetScreenSize(size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    world.Frame();
    // Captured before Present, because the back buffer's contents are not guaranteed after a swap.
    // With --frames 3 this is the frame with f = 2; an endless run has no last frame to match and
    // saves nothing.
    if (!shot.empty() && frames >= 0 && f == frames - 1) Screenshot::Capture(*window, shot);
    window->Present();
  }
  SDL_Quit();
  return 0;
}
