#include "game/ui/AtalhosTeclado.h"

#include "engine/core/World.h"

namespace {
bool Usable(const eng::ui::Button* b) {
  return b && b->gameObject().activeInHierarchy() && b->isActiveAndEnabled() && b->IsInteractable();
}
}  // namespace

void AtalhosTeclado::OnEnable() { mostradoNoQuadro_ = world().time.frameCount(); }

void AtalhosTeclado::Update() {
  const eng::Input& in = world().Ext<eng::Input>();
  const bool recemMostrado = world().time.frameCount() == mostradoNoQuadro_;
  // Which buttons can be pressed is decided before any is: a press that swaps one
  // button for another (photo button and logo on one key) acts once per key press.
  std::vector<char> usable(atalhos.size());
  for (size_t i = 0; i < atalhos.size(); ++i) usable[i] = Usable(atalhos[i].botao.get());
  for (size_t i = 0; i < atalhos.size(); ++i) {
    Atalho& a = atalhos[i];
    eng::ui::Button* b = a.botao.get();
    if (a.segurado && (!usable[i] || !in.GetKey(a.tecla))) {
      // Released by the key, or forced like a pointer when the button went away.
      a.segurado = false;
      if (b) b->onRelease.Invoke();
      continue;
    }
    if (!a.segurado && usable[i] && !recemMostrado && in.GetKeyDown(a.tecla)) {
      a.segurado = true;
      b->onPress.Invoke();
      b->onClick.Invoke();
    }
  }
}

void AtalhosTeclado::OnDisable() {
  for (Atalho& a : atalhos) {
    if (!a.segurado) continue;
    a.segurado = false;
    if (eng::ui::Button* b = a.botao.get()) b->onRelease.Invoke();
  }
}
