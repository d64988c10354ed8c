/*
 * Paints a one-texel-thick gradient texture for a raw image. Awake creates the texture and hands
 * it over, so it exists before Start draws into it. After that, each colour change recomputes all
 * the texels through ColorAt.
 */
#include "engine/ui/ColorSliderImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace eng::ui {

void ColorSliderImage::Awake() {
  if (!image) image = gameObject().GetComponent<RawImage>();
  const bool across = direction == SliderGradientDirection::Horizontal;
  // Four bytes per texel, filled with 255, make it opaque white until the first Redraw.
  texture_ = Texture::FromPixels(across ? kSteps : 1, across ? 1 : kSteps,
                                 std::vector<uint8_t>(static_cast<size_t>(kSteps) * 4, 255), "ColorSliderGradient");
  texture_->wrapMode = WrapMode::Clamp;
  if (RawImage* r = image.get()) r->texture = texture_;
}

void ColorSliderImage::Start() {
  if (ColorPickerBase* p = picker.get()) listener_ = p->onValueChanged.AddListener([this](Color) { Redraw(); });
  Redraw();
}

void ColorSliderImage::OnDestroy() {
  if (ColorPickerBase* p = picker.get()) p->onValueChanged.RemoveListener(listener_);
}

Color ColorSliderImage::ColorAt(float t) const {
  const ColorPickerBase* p = picker.get();
  Color c = p ? p->CurrentColor() : Color::White();
  // The gradient stays opaque even when the picker's colour is transparent.
  c.a = 1;
  switch (type) {
    case ColorComponent::R: c.r = t; break;
    case ColorComponent::G: c.g = t; break;
    case ColorComponent::B: c.b = t; break;
    // Alpha shows as a fade from black at 0 to the full colour at 1.
    case ColorComponent::A: c = {c.r * t, c.g * t, c.b * t, 1}; break;  // over black
    case ColorComponent::Hue: c = HsvToColor(t, 1, 1); break;
    case ColorComponent::Saturation:
      // Without a picker there is no hue or value to hold, so the white from above stays.
      c = p ? HsvToColor(p->GetValue(ColorComponent::Hue), t, p->GetValue(ColorComponent::Value)) : c;
      break;
    case ColorComponent::Value:
      c = p ? HsvToColor(p->GetValue(ColorComponent::Hue), p->GetValue(ColorComponent::Saturation), t) : c;
      break;
  }
  return c;
}

void ColorSliderImage::Redraw() {
  for (int i = 0; i < kSteps; ++i) {
    // Dividing by `kSteps - 1` makes the ends exact: texel 0 gets 0 and texel 63 gets 1.
    const Color c = ColorAt(static_cast<float>(i) / (kSteps - 1));
    if (direction == SliderGradientDirection::Horizontal)
      texture_->SetPixel(i, 0, c);
    else
      texture_->SetPixel(0, i, c);
  }
  texture_->Apply();
}

}  // namespace eng::ui
