/*
 * Writes one picker component as text, once at Start and again on either of the picker's events.
 */
#include "engine/ui/ColorLabel.h"

#include <cstdio>

#include "engine/ui/Text.h"

namespace eng::ui {

void ColorLabel::Awake() {
  if (!label) label = gameObject().GetComponent<Text>();
}

void ColorLabel::Start() {
  if (ColorPickerBase* p = picker.get()) {
    colorListener_ = p->onValueChanged.AddListener([this](Color) { Show(); });
    hsvListener_ = p->onHSVChanged.AddListener([this](float, float, float) { Show(); });
  }
  Show();
}

void ColorLabel::OnDestroy() {
  if (ColorPickerBase* p = picker.get()) {
    p->onValueChanged.RemoveListener(colorListener_);
    p->onHSVChanged.RemoveListener(hsvListener_);
  }
}

std::string ColorLabel::ValueText() const {
  const ColorPickerBase* p = picker.get();
  const float t = p ? p->GetValue(type) : 0;
  char buf[32];
  // A component of 0.2 on 0..255 with no decimals prints 51. A negative precision is raised to 0,
  // because printf would take it as omitted and print six decimals.
  std::snprintf(buf, sizeof buf, "%.*f", precision < 0 ? 0 : precision, minValue + (maxValue - minValue) * t);
  return prefix + buf;
}

void ColorLabel::Show() {
  if (Text* t = label.get()) t->text = ValueText();
}

}  // namespace eng::ui
