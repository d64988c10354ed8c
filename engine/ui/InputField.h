#pragma once
// A one-line text entry. A click focuses it; typed text (the input's text of the
// frame), Backspace and Return edit it while focused. Each character is checked
// against `contentType` and `characterLimit` (in characters; 0 = no limit) and refused
// when it does not fit. `onValueChanged` runs on every change of the text; `onEndEdit`
// when the edit ends (Return, Escape, a press elsewhere, or disabling), with the text.
// The text shows in `textComponent` (dots for Password and Pin), `placeholder` while
// the text is empty.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

class InputField : public Selectable, public IPointerClickHandler, public EventSource {
 public:
  void ListEvents(std::vector<EventView>& out) const override {
    out.push_back(onValueChanged.View("onValueChanged"));
    out.push_back(onEndEdit.View("onEndEdit"));
  }
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the content type and limit) and notifies on change.
  void SetText(const std::string& utf8);
  void SetTextWithoutNotify(const std::string& utf8);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Editing as the keyboard does it (the frame's typed text goes through these).
  void AppendText(const std::string& utf8);
  void Backspace();

  void OnDisable() override;
  void Update() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  // Whether `c` may be added after `current` (content type and limit).
  bool Accepts(const std::u32string& current, char32_t c) const;
  std::string Filter(const std::string& utf8) const;
  void Change(std::string next, bool notify);
  void ShowText();
  std::string text_;
  bool focused_ = false;
  bool focusedThisFrame_ = false;
};

}  // namespace eng::ui
