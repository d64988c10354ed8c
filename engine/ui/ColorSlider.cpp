/*
 * Ties a slider and a picker together in both directions through listeners that Start adds and
 * OnDestroy removes. Slider moves assign the component, and either picker event reads it back into
 * the slider.
 */
#include "engine/ui/ColorSlider.h"

#include "engine/ui/Slider.h"

namespace eng::ui {

void ColorSlider::Awake() {
  if (!slider) slider = gameObject().GetComponent<Slider>();
}

void ColorSlider::Start() {
  Slider* s = slider.get();
  ColorPickerBase* p = hsvpicker.get();
  if (!s || !p) {
    LogWarn("colour slider '{}': no {}", gameObject().name, s ? "picker" : "slider");
    return;
  }
  // The range is set before the first value is shown, so that value is placed on 0..1.
  s->minValue = 0;
  s->maxValue = 1;
  colorListener_ = p->onValueChanged.AddListener([this](Color) { ShowPickerValue(); });
  hsvListener_ = p->onHSVChanged.AddListener([this](float, float, float) { ShowPickerValue(); });
  sliderListener_ = s->onValueChanged.AddListener([this](float v) {
    if (!listen_) return;
    if (ColorPickerBase* picker = hsvpicker.get()) picker->AssignColor(type, v);
  });
  ShowPickerValue();
}

void ColorSlider::OnDestroy() {
  if (ColorPickerBase* p = hsvpicker.get()) {
    p->onValueChanged.RemoveListener(colorListener_);
    p->onHSVChanged.RemoveListener(hsvListener_);
  }
  if (Slider* s = slider.get()) s->onValueChanged.RemoveListener(sliderListener_);
}

void ColorSlider::ShowPickerValue() {
  Slider* s = slider.get();
  ColorPickerBase* p = hsvpicker.get();
  if (!s || !p) return;
  // While this is false the slider's listener ignores changes, so a value coming from the picker
  // is not assigned back to it.
  listen_ = false;
  s->SetValueWithoutNotify(p->GetValue(type));
  listen_ = true;
}

}  // namespace eng::ui
