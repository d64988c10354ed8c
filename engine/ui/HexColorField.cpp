/*
 * Keeps a text field and a colour picker in step through two listeners added in Start and removed
 * in OnDestroy. A picker change rewrites the text; a finished edit is parsed, handed to the picker
 * if valid, and then the text is rewritten from the picker's colour. The text is set without
 * notification, so showing a colour does not count as an edit.
 */
#include "engine/ui/HexColorField.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/ui/InputField.h"

namespace eng::ui {

void HexColorField::Awake() {
  if (!field) field = gameObject().GetComponent<InputField>();
}

void HexColorField::Start() {
  InputField* f = field.get();
  ColorPickerBase* p = hsvpicker.get();
  if (!f || !p) {
    LogWarn("hex colour field '{}': no {}", gameObject().name, f ? "picker" : "input field");
    return;
  }
  // Room for '#' and eight digits.
  f->characterLimit = 9;
  pickerListener_ = p->onValueChanged.AddListener([this](Color) { Show(); });
  fieldListener_ = f->onEndEdit.AddListener([this](std::string text) {
    Color c;
    ColorPickerBase* picker = hsvpicker.get();
    if (!picker) return;
    if (ParseHex(text, c))
      picker->SetCurrentColor(c);
    else
      LogInfo("hex colour field '{}': '{}' is no colour code", gameObject().name, text);
    // Runs for refused text as well, and brings accepted codes into the full form: "f80" becomes
    // "#FF8800".
    Show();
  });
  Show();
}

void HexColorField::OnDestroy() {
  if (ColorPickerBase* p = hsvpicker.get()) p->onValueChanged.RemoveListener(pickerListener_);
  if (InputField* f = field.get()) f->onEndEdit.RemoveListener(fieldListener_);
}

void HexColorField::Show() {
  InputField* f = field.get();
  ColorPickerBase* p = hsvpicker.get();
  if (f && p) f->SetTextWithoutNotify(ToHex(p->CurrentColor(), displayAlpha));
}

std::string HexColorField::ToHex(const Color& c, bool alpha) {
  // Rounds to nearest, so 0.5 gives 127.5, then 128, written as 80.
  const auto byte = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255)); };
  char buf[16];
  if (alpha)
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  else
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

bool HexColorField::ParseHex(const std::string& text, Color& out) {
  std::string s = text;
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  // Checking every character first means the std::stoi calls below cannot throw.
  for (char ch : s)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
  // Alpha stays 255 when the code has no alpha digits.
  int v[4] = {0, 0, 0, 255};
  const auto digit = [&](size_t i) { return std::stoi(s.substr(i, 1), nullptr, 16); };
  if (s.size() == 3 || s.size() == 4) {
    // Times 17 doubles the digit: 8 becomes 136, which is hex 88.
    for (size_t i = 0; i < s.size(); ++i) v[i] = digit(i) * 17;
  } else if (s.size() == 6 || s.size() == 8) {
    for (size_t i = 0; i < s.size() / 2; ++i) v[i] = std::stoi(s.substr(i * 2, 2), nullptr, 16);
  } else {
    return false;
  }
  out = Color::FromBytes(v[0], v[1], v[2], v[3]);
  return true;
}

}  // namespace eng::ui
