/*
 * Ties labels and buttons to localization keys. A label gets a LocalizedText with its key and, at
 * once, the text from the world's Localization kit; the button versions find the label in the
 * child "Text" and pass it on. LocalizeIfKey changes a text only if the kit knows it as a key. The
 * advert overlay's labels go the same way, but its video texts are plain strings refreshed by a
 * listener.
 */
#include "content/idiomas/Textos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/kits/LocalAdvertOverlay.h"
#include "engine/kits/Localization.h"
#include "game/ui/SetLanguages.h"

namespace content::idiomas {

eng::ui::Text* Localize(eng::ui::Text* text, const std::string& key) {
  if (!text) {
    eng::LogWarn("localization: no label to show '{}' on", key);
    return text;
  }
  SetLanguages::EnsureLanguage(text->world());
  auto* loc = text->gameObject().GetComponent<eng::loc::LocalizedText>();
  // An existing component is reused, so localizing a label again replaces its key instead of
  // adding a second component.
  if (!loc) loc = text->gameObject().AddComponent<eng::loc::LocalizedText>();
  loc->key = key;
  // Built objects are enabled only when their scene or prefab is complete; the text is
  // right from the first frame either way.
  text->text = text->world().Ext<eng::loc::Localization>().Get(key);
  return text;
}

namespace {
// Null if the button, its "Text" child or the Text component is missing; callers must check.
eng::ui::Text* Label(eng::ui::Button* button) {
  eng::Transform* t = button ? button->gameObject().transform().Find("Text") : nullptr;
  return t ? t->gameObject().GetComponent<eng::ui::Text>() : nullptr;
}
}  // namespace

eng::ui::Text* LocalizeIfKey(eng::ui::Text* text) {
  if (!text || text->text.empty()) return text;
  SetLanguages::EnsureLanguage(text->world());
  auto& kit = text->world().Ext<eng::loc::Localization>();
  // A copy, because Localize overwrites text->text while the key is still needed.
  const std::string whole = text->text;
  // The fallback language decides what counts as a key, so the result does not depend on the
  // current language.
  if (kit.HasIn(kit.fallbackLanguage, whole)) return Localize(text, whole);
  // "key 12": a numbered item.
  const size_t space = whole.rfind(' ');
  // Without a space, or with nothing after the last one, there is no number to split off.
  if (space == std::string::npos || space + 1 == whole.size()) return text;
  for (size_t i = space + 1; i < whole.size(); ++i)
    if (whole[i] < '0' || whole[i] > '9') return text;
  const std::string key = whole.substr(0, space);
  if (!kit.HasIn(kit.fallbackLanguage, key)) return text;
  Localize(text, key);
  auto* loc = text->gameObject().GetComponent<eng::loc::LocalizedText>();
  // The suffix keeps its space: "key 12" splits into "key" and " 12". Localize has just written
  // the text without it, so the text is set again.
  loc->suffix = whole.substr(space);
  text->text = kit.Get(key) + loc->suffix;
  return text;
}

eng::ui::Button* LocalizeIfKey(eng::ui::Button* button) {
  LocalizeIfKey(Label(button));
  return button;
}

eng::ui::Button* Localize(eng::ui::Button* button, const std::string& key) {
  if (!button) {
    eng::LogWarn("localization: no button to show '{}' on", key);
    return button;
  }
  eng::ui::Text* label = Label(button);
  if (!label) {
    eng::LogWarn("localization: button '{}' has no label for '{}'", button->gameObject().name, key);
    return button;
  }
  Localize(label, key);
  return button;
}

// A missing object or child gives a null label, for which Localize logs a warning and goes on.
void LocalizeAdvertOverlay(eng::LocalAdvertOverlay& overlay) {
  auto child = [](eng::GameObject* g, const char* path) -> eng::ui::Text* {
    eng::Transform* t = g ? g->transform().Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<eng::ui::Text>() : nullptr;
  };
  Localize(child(overlay.banner.get(), "Text"), "anuncio.banner");
  Localize(child(overlay.interstitial.get(), "Text"), "anuncio.intersticial");
  Localize(child(overlay.interstitial.get(), "Close/Text"), "geral.fechar");
  Localize(child(overlay.video.get(), "Close/Text"), "geral.fechar");
  // The video's title is its countdown, which the overlay writes every frame from
  // these two texts.
  auto& kit = overlay.world().Ext<eng::loc::Localization>();
  // The kit keeps the listener, which may outlive the overlay; the Ref lets it notice that and do
  // nothing.
  eng::Ref<eng::LocalAdvertOverlay> o(&overlay);
  auto update = [o, &kit] {
    if (!o) return;
    o->videoText = kit.Get("anuncio.video");
    o->closeText = kit.Get("geral.fechar");
  };
  // Run once now, since the listener only covers later notifications.
  update();
  kit.AddListener(update);
}

}  // namespace content::idiomas
