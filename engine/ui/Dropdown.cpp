/*
 * Keeps a chosen index within the options, mirrors it in the caption, and builds the open list on
 * demand as ordinary interface objects under the root canvas. Show creates a full-screen blocker
 * and then the list with one button per option; the listeners on both reach the dropdown through a
 * weak reference. Hide destroys both objects, and list_ alone decides whether the dropdown counts
 * as open.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace eng::ui {

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

// The index is clamped, so 7 with three options becomes 2, and an empty list gives 0. Value and
// caption are updated before the listeners run, so a listener reads the new state.
void Dropdown::Set(int v, bool notify) {
  const int n = static_cast<int>(options.size());
  const int nv = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  const bool changed = nv != value_;
  value_ = nv;
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(nv);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // The options vector is public and may have shrunk since the index was set, so the index is
  // checked again here.
  const bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
  if (Text* t = captionText.get()) t->text = has ? options[static_cast<size_t>(value_)].text : "";
  if (Image* img = captionImage.get()) {
    img->sprite = has ? options[static_cast<size_t>(value_)].image : nullptr;
    img->SetEnabled(img->sprite != nullptr);
  }
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::Show() {
  if (isExpanded() || !isActiveAndEnabled() || !IsInteractable()) return;
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  RectTransform* self = gameObject().GetComponent<RectTransform>();
  if (!canvas || !self) return;
  // Walk up to the root canvas: the list goes over everything in it.
  for (Transform* t = canvas->transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) canvas = c;
  World& w = world();
  GameObject* root = &canvas->gameObject();
  const Ref<Dropdown> me(this);

  // A clear full-screen blocker closes the list when pressed outside it.
  Image* blocker = CreateImage(w, "Blocker", root, Color::Clear());
  blocker->rectTransform()->Stretch();
  Button* close = blocker->gameObject().AddComponent<Button>();
  close->transition = Transition::None;
  close->onClick.AddListener([me] {
    if (Dropdown* d = me.get()) d->Hide();
  });
  blocker_ = &blocker->gameObject();

  // The list hangs below the dropdown, as wide as it.
  self->ApplyLayout();
  Vec3 corners[4];
  self->GetWorldCorners(corners);
  RectTransform* rootRt = canvas->rectTransform();
  const Vec3 lowLeft = root->transform().InverseTransformPoint(corners[0]);
  const Vec3 lowRight = root->transform().InverseTransformPoint(corners[3]);
  const Rect rootRect = rootRt ? rootRt->rect() : Rect{};
  Image* list = CreateImage(w, "Dropdown List", root, listColor);
  RectTransform* lrt = list->rectTransform();
  lrt->anchorMin = lrt->anchorMax = {0, 0};
  lrt->pivot = {0, 1};
  // The anchor is the root's lower-left corner, while lowLeft is measured from the root's own
  // origin, so the rectangle's minimum is taken off: corner (-100, 50) in a root whose minimum is
  // (-400, -300) gives (300, 350). The top-left pivot then makes the list extend downwards.
  lrt->anchoredPosition = Vec2(lowLeft) - rootRect.min();
  lrt->sizeDelta = {lowRight.x - lowLeft.x, itemHeight * static_cast<float>(options.size())};
  list_ = &list->gameObject();
  for (size_t i = 0; i < options.size(); ++i) {
    Image* row = CreateImage(w, "Item " + std::to_string(i), list_.get(),
                             static_cast<int>(i) == value_ ? selectedItemColor : listColor);
    RectTransform* rrt = row->rectTransform();
    rrt->anchorMin = {0, 1};
    rrt->anchorMax = {1, 1};
    rrt->pivot = {0.5f, 1};
    rrt->sizeDelta = {0, itemHeight};
    // Row tops step down from the list's top edge: at height 30, row 2 sits at -60.
    rrt->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
    Button* b = row->gameObject().AddComponent<Button>();
    const int index = static_cast<int>(i);
    b->onClick.AddListener([me, index] {
      if (Dropdown* d = me.get()) {
        d->SetValue(index);
        d->Hide();
      }
    });
    Text* label = CreateText(w, "Item Label", &row->gameObject(), options[i].text, itemFontSize, itemTextColor);
    label->rectTransform()->Stretch({10, 0}, {-10, 0});
    label->alignment = TextAnchor::MiddleLeft;
    label->raycastTarget = false;
  }
}

void Dropdown::Hide() {
  if (GameObject* l = list_.get()) world().Destroy(l);
  if (GameObject* b = blocker_.get()) world().Destroy(b);
  // Cleared at once, so isExpanded is false as soon as Hide returns.
  list_.reset();
  blocker_.reset();
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

// The list hangs under the root canvas, not under the dropdown, so it has to be removed
// explicitly.
void Dropdown::OnDestroy() { Hide(); }

void Dropdown::OnPointerClick(PointerEventData& e) {
  // Pointer ids below -1 are the right and middle buttons, which do not open the list.
  if (e.pointerId < -1 || !TakeClick() || !IsInteractable()) return;
  isExpanded() ? Hide() : Show();
}

}  // namespace eng::ui
