/*
 * Pointer input and display meet in the picker: a press or drag assigns saturation and value to
 * it, and its change event brings the new state back through Show. Show must not run before Awake,
 * which creates the texture it paints.
 */
#include "engine/ui/SVBoxSlider.h"

#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void SVBoxSlider::Awake() {
  if (!image) image = gameObject().GetComponent<RawImage>();
  // Four bytes per texel, all 255, so the box is plain white until Show paints it.
  texture_ = Texture::FromPixels(kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4, 255), "SVBox");
  texture_->wrapMode = WrapMode::Clamp;
  if (RawImage* r = image.get()) r->texture = texture_;
}

void SVBoxSlider::Start() {
  if (ColorPickerBase* p = picker.get())
    listener_ = p->onHSVChanged.AddListener([this](float, float, float) { Show(); });
  // The listener reports later changes only, so the picker's present state is drawn here.
  Show();
}

void SVBoxSlider::OnDestroy() {
  if (ColorPickerBase* p = picker.get()) p->onHSVChanged.RemoveListener(listener_);
}

void SVBoxSlider::OnPointerDown(PointerEventData& e) { SetFromPointer(e.position); }
void SVBoxSlider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }
void SVBoxSlider::OnDrag(PointerEventData& e) { SetFromPointer(e.position); }

void SVBoxSlider::SetFromPointer(Vec2 screen) {
  ColorPickerBase* p = picker.get();
  auto* rt = gameObject().GetComponent<RectTransform>();
  Vec2 local;
  if (!p || !rt || !rt->ScreenPointToLocal(screen, local)) return;
  const Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  // Subtracting the left edge moves the origin from the pivot to the corner: 200 wide with a
  // centred pivot, local x 50 gives (50 + 100) / 200 = 0.75.
  p->AssignColor(ColorComponent::Saturation, Clamp01((local.x - r.x) / r.width));
  p->AssignColor(ColorComponent::Value, Clamp01((local.y - r.y) / r.height));
}

void SVBoxSlider::Show() {
  ColorPickerBase* p = picker.get();
  if (!p) return;
  const float hue = p->GetValue(ColorComponent::Hue);
  // Only the hue changes the picture, so moves of saturation or value skip the repaint; the
  // initial -1 forces the first one. Dividing by kSize - 1 makes the last texel reach exactly 1.
  if (hue != drawnHue_) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        texture_->SetPixel(x, y, HsvToColor(hue, x / float(kSize - 1), y / float(kSize - 1)));
    texture_->Apply();
    drawnHue_ = hue;
  }
  if (RectTransform* h = handle.get()) {
    const Vec2 at{p->GetValue(ColorComponent::Saturation), p->GetValue(ColorComponent::Value)};
    // Equal anchors with no offset put the handle's pivot at that fraction of its parent.
    h->anchorMin = h->anchorMax = at;
    h->anchoredPosition = {0, 0};
  }
}

}  // namespace eng::ui
