#pragma once
// Shown texts go through the localization kit: a scene builder gives a label a key,
// and the label shows that key's text in the current language from then on (it
// changes at once when the player picks another language). The tables live in
// content/data/Localization, one file per language code.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eng {
class LocalAdvertOverlay;
}

namespace content::idiomas {

// Puts `key`'s text on `text` now and whenever the language changes. The first call in
// a run also reads the tables and picks the start language (a stored choice, else the
// device's), so a scene started on its own shows its texts in the player's language.
eng::ui::Text* Localize(eng::ui::Text* text, const std::string& key);
// The same for a button's label (the child "Text" that CreateButton makes).
eng::ui::Button* Localize(eng::ui::Button* button, const std::string& key);

// For the screens' label and button builders: a label whose text is a key of the
// tables ("menu.jogar") is localized under that key, and so is a key followed by a
// space and a number ("oficina.modelo 2": the key's text, then " 2"); any other text
// (a number, a symbol, an empty label that code fills in) is left as it is.
eng::ui::Text* LocalizeIfKey(eng::ui::Text* text);
eng::ui::Button* LocalizeIfKey(eng::ui::Button* button);

// The local advert service's panels (banner, interstitial, rewarded video with its
// countdown and close buttons) in the current language, following later changes.
void LocalizeAdvertOverlay(eng::LocalAdvertOverlay& overlay);

}  // namespace content::idiomas
