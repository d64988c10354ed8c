#pragma once
// A bare world with one canvas and a scripted mouse and touch screen, for interface
// tests. Screen positions are pixels, origin at the bottom left.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace uitest {

class UiWorld {
 public:
  explicit UiWorld(eng::Vec2 screen = {800, 600}, eng::Vec2 reference = {800, 600}, float match = 0)
      : input(std::make_shared<eng::ScriptedInput>()) {
    w.MakeCurrent();
    w.Ext<eng::Input>().SetSource(input);
    input->next.screenSize = screen;
    canvas = eng::ui::CreateCanvas(w, "Canvas", reference, match);
    eng::ui::CreateEventSystem(w);
    Frame();
  }

  void Frame() { w.Step(1.0 / 60.0); }
  void SetScreen(eng::Vec2 s) {
    input->next.screenSize = s;
    Frame();
  }

  // Mouse (pointer -1).
  void MouseDown(eng::Vec2 p) {
    input->next.mousePosition = p;
    input->next.mouseButtons[0] = true;
    Frame();
  }
  void MouseMove(eng::Vec2 p) {
    input->next.mouseDelta = p - input->next.mousePosition;
    input->next.mousePosition = p;
    Frame();
  }
  void MouseUp() {
    input->next.mouseButtons[0] = false;
    Frame();
  }
  void Click(eng::Vec2 p) {
    MouseDown(p);
    MouseUp();
  }

  // Touches by finger id; the list order is the order given.
  void Touches(const std::vector<eng::Touch>& t) {
    input->next.touches = t;
    Frame();
  }

  // A plain image element of `size` canvas units at `pos` (pivot position, from the
  // canvas's lower-left corner).
  eng::ui::Image* Box(const std::string& name, eng::Vec2 pos, eng::Vec2 size, eng::GameObject* parent = nullptr) {
    eng::ui::Image* img = eng::ui::CreateImage(w, name, parent ? parent : canvas);
    eng::ui::RectTransform* rt = img->rectTransform();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return img;
  }

  eng::World w;
  std::shared_ptr<eng::ScriptedInput> input;
  eng::GameObject* canvas = nullptr;
};

// Records every pointer event it receives as "<name>:<event>[:<pointer id>]".
class Recorder : public eng::Component,
                 public eng::ui::IPointerDownHandler,
                 public eng::ui::IPointerUpHandler,
                 public eng::ui::IPointerClickHandler,
                 public eng::ui::IBeginDragHandler,
                 public eng::ui::IDragHandler,
                 public eng::ui::IEndDragHandler {
 public:
  Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnPointerDown(eng::ui::PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(eng::ui::PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(eng::ui::PointerEventData& e) override { Add("click", e); }
  void OnBeginDrag(eng::ui::PointerEventData& e) override { Add("begin", e); }
  void OnDrag(eng::ui::PointerEventData& e) override {
    Add("drag", e);
    lastDelta = e.delta;
  }
  void OnEndDrag(eng::ui::PointerEventData& e) override { Add("end", e); }
  eng::Vec2 lastDelta{0};

 private:
  void Add(const char* what, const eng::ui::PointerEventData& e) {
    log_->push_back(name_ + ":" + what + ":" + std::to_string(e.pointerId));
  }
  std::vector<std::string>* log_;
  std::string name_;
};

}  // namespace uitest
