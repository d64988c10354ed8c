#pragma once
// A drop-down list: shows the chosen option in `captionText` (and its picture in
// `captionImage`); a click opens a list of every option over the canvas, a click on
// an option chooses it and closes the list, a click anywhere else closes it.
// `onValueChanged` runs whenever the chosen index changes (by the list or by SetValue);
// SetValueWithoutNotify changes it silently.
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Text;

struct OptionData {
  std::string text;
  SpritePtr image;
};

class Dropdown : public Selectable, public IPointerClickHandler, public EventSource {
 public:
  void ListEvents(std::vector<EventView>& out) const override {
    out.push_back(onValueChanged.View("onValueChanged"));
  }
  Ref<Text> captionText;
  Ref<Image> captionImage;
  std::vector<OptionData> options;
  UiEvent<int> onValueChanged;

  // Look of the opened list (canvas units).
  float itemHeight = 30;
  int itemFontSize = 16;
  Color listColor{1, 1, 1, 1};
  Color itemTextColor{0.2f, 0.2f, 0.2f, 1};
  Color selectedItemColor{0.8f, 0.9f, 1, 1};

  int value() const { return value_; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Shows the chosen option in the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isExpanded() const { return list_.get() != nullptr; }
  // The opened list's object (its children are the option rows), or nullptr.
  GameObject* listObject() const { return list_.get(); }

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Set(int v, bool notify);
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
  int value_ = 0;
};

}  // namespace eng::ui
