/*
 * Hands the string to the label's LocalizedText if it has one, else writes it to the label
 * directly.
 */
#include "game/ui/TextoNaTela.h"

#include "engine/core/GameObject.h"
#include "engine/kits/Localization.h"

void MostrarTexto(eng::ui::Text& label, const std::string& keyOrText) {
  if (auto* loc = label.gameObject().GetComponent<eng::loc::LocalizedText>()) {
    loc->key = keyOrText;
    loc->Refresh();
    // Leaving here keeps the raw key from being written as the label's text.
    return;
  }
  label.text = keyOrText;
}
