/*
 * All edits take one path: characters are tested one at a time against the text accepted so far,
 * and the result goes to Change, which stores it, refreshes the display and raises the event.
 * Update polls the keyboard while the field is focused and feeds the same AppendText and Backspace
 * that callers use. The text is stored as UTF-8 and decoded for each edit, so limits and deletions
 * count code points, not bytes.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace eng::ui {

namespace {
bool AsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char32_t c) { return c >= '0' && c <= '9'; }
}  // namespace

// `cur` is the text in front of `c`, which is why a minus sign passes only while it is empty. For
// DecimalNumber, "-1.5.2" comes out as "-1.52": the second point is refused and the digit after it
// still fits.
bool InputField::Accepts(const std::u32string& cur, char32_t c) const {
  if (characterLimit > 0 && static_cast<int>(cur.size()) >= characterLimit) return false;
  if (c < 0x20 || c == 0x7F) return false;  // control characters never enter a one-line field
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password:
      return true;
    case ContentType::Pin:
      return Digit(c);
    case ContentType::IntegerNumber:
      return Digit(c) || (c == '-' && cur.empty());
    case ContentType::DecimalNumber:
      return Digit(c) || (c == '-' && cur.empty()) || (c == '.' && cur.find(U'.') == std::u32string::npos);
    case ContentType::Alphanumeric:
      return AsciiLetter(c) || Digit(c);
    case ContentType::Name:
      // Beyond ASCII this is a plain range test: everything from U+00C0 up passes.
      return AsciiLetter(c) || c >= 0xC0 || c == ' ' || c == '\'' || c == '-';
    case ContentType::EmailAddress:
      return AsciiLetter(c) || Digit(c) || std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u32string_view::npos;
  }
  // Reached only when `contentType` holds a value outside the enumeration.
  return false;
}

// Refused characters are dropped and the rest close up: a Pin with limit 3 turns "12a45" into
// "124".
std::string InputField::Filter(const std::string& utf8) const {
  std::u32string out;
  for (char32_t c : DecodeUtf8(utf8))
    if (Accepts(out, c)) out.push_back(c);
  return EncodeUtf8(out);
}

void InputField::SetText(const std::string& utf8) { Change(Filter(utf8), true); }
void InputField::SetTextWithoutNotify(const std::string& utf8) { Change(Filter(utf8), false); }

// Only the added characters are tested; the text already there stays as it is. The batch ends in
// one Change, so listeners run at most once for it.
void InputField::AppendText(const std::string& utf8) {
  std::u32string cur = DecodeUtf8(text_);
  for (char32_t c : DecodeUtf8(utf8))
    if (Accepts(cur, c)) cur.push_back(c);
  Change(EncodeUtf8(cur), true);
}

void InputField::Backspace() {
  std::u32string cur = DecodeUtf8(text_);
  if (cur.empty()) return;
  cur.pop_back();
  Change(EncodeUtf8(cur), true);
}

// The comparison has to come before the move. Text and display are both up to date when listeners
// run.
void InputField::Change(std::string next, bool notify) {
  const bool changed = next != text_;
  text_ = std::move(next);
  ShowText();
  if (changed && notify) onValueChanged.Invoke(text_);
}

// Masked types show one star per code point, so a two-byte letter does not show as two.
void InputField::ShowText() {
  if (Text* t = textComponent.get()) {
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
      t->text = std::string(DecodeUtf8(text_).size(), '*');
    else
      t->text = text_;
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  focused_ = true;
  focusedThisFrame_ = true;
  if (auto* es = world().FindExt<EventSystem>()) es->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
  // Clearing the flag before the event means a listener that deactivates the field again returns
  // here, and `onEndEdit` runs once per edit.
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.pointerId < -1 || !TakeClick()) return;
  ActivateInputField();
}

void InputField::Update() {
  // Repeated every frame so that a direct change to `contentType` or `textComponent` shows without
  // an edit.
  ShowText();
  if (!focused_) return;
  // Read and cleared before the early returns, so the exemption from the selection test below
  // lasts for one Update.
  const bool fresh = focusedThisFrame_;
  focusedThisFrame_ = false;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // A press elsewhere ends the edit.
  if (auto* es = world().FindExt<EventSystem>(); es && !fresh && es->currentSelectedGameObject() != &gameObject()) {
    DeactivateInputField();
    return;
  }
  const Input& in = world().Ext<Input>();
  if (in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::Escape)) {
    DeactivateInputField();
    return;
  }
  // Runs before the typed keys are added, so a letter pressed in the same frame survives.
  if (in.GetKeyDown(Key::Backspace)) Backspace();
  // The keyboard's printable keys, as a US layout types them.
  const bool shift = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
  std::string typed;
  // Relies on consecutive key values: with shift held, Key::A + 2 gives 'A' + 2 = 'C'.
  for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::Z); ++k)
    if (in.GetKeyDown(static_cast<Key>(k))) typed += static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(Key::A)));
  for (int k = static_cast<int>(Key::Alpha0); k <= static_cast<int>(Key::Alpha9); ++k)
    if (in.GetKeyDown(static_cast<Key>(k))) typed += static_cast<char>('0' + (k - static_cast<int>(Key::Alpha0)));
  const std::pair<Key, char> other[] = {{Key::Space, ' '},  {Key::Minus, '-'}, {Key::Period, '.'},
                                        {Key::Comma, ','},  {Key::Slash, '/'}, {Key::Equals, '='}};
  for (const auto& [k, c] : other)
    if (in.GetKeyDown(k)) typed += c;
  if (!typed.empty()) AppendText(typed);
}

}  // namespace eng::ui
