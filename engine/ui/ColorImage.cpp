/*
 * Start adds a listener that copies the picker's colour to the graphic, then copies the current
 * colour once, since the listener hears only later changes. OnDestroy removes it.
 */
#include "engine/ui/ColorImage.h"

#include "engine/ui/Graphic.h"

namespace eng::ui {

void ColorImage::Awake() {
  if (!graphic) graphic = gameObject().GetComponent<Graphic>();
}

void ColorImage::Start() {
  ColorPickerBase* p = picker.get();
  if (!p) return;
  listener_ = p->onValueChanged.AddListener([this](Color c) {
    if (Graphic* g = graphic.get()) g->color = c;
  });
  if (Graphic* g = graphic.get()) g->color = p->CurrentColor();
}

void ColorImage::OnDestroy() {
  if (ColorPickerBase* p = picker.get()) p->onValueChanged.RemoveListener(listener_);
}

}  // namespace eng::ui
