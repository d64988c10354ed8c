/*
 * Turns each entry's two keys into a direction of -1, 0 or 1 and moves its slider that way by a
 * fraction of the range.
 */
#include "game/ui/AtalhosSlider.h"

#include "engine/core/World.h"

void AtalhosSlider::Update() {
  const eng::Input& in = world().Ext<eng::Input>();
  const float dt = world().time.unscaledDeltaTime();
  for (Atalho& a : atalhos) {
    eng::ui::Slider* s = a.slider.get();
    const bool usable = s && s->gameObject().activeInHierarchy() && s->isActiveAndEnabled() && s->IsInteractable();
    // Both keys held cancel to 0, which also restarts the repeat delay.
    const int sentido = usable ? (in.GetKey(a.mais) ? 1 : 0) - (in.GetKey(a.menos) ? 1 : 0) : 0;
    if (sentido == 0) {
      a.segurado = 0;
      continue;
    }
    const bool pressionado = in.GetKeyDown(a.mais) || in.GetKeyDown(a.menos);
    float fracao = 0;
    if (pressionado) {
      a.segurado = 0;
      fracao = passo;
    } else {
      a.segurado += dt;
      // At 0.5 a second, a 0.02 second frame moves 0.01 of the range.
      if (a.segurado > atrasoRepeticao) fracao = porSegundo * dt;
    }
    if (fracao > 0) s->SetNormalizedValue(s->normalizedValue() + static_cast<float>(sentido) * fracao);
  }
}
