/*
 * Sets the slider each frame from a held steering key first, else leaves it to the pointer
 * pressing it, else springs it back toward the centre.
 */
#include "game/ui/SlideDirecao.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"

void SlideDirecao::Update() {
  eng::ui::Slider* s = slider.get();
  if (!s) return;
  const eng::Input& in = world().Ext<eng::Input>();
  float alvo = 0;
  if (in.GetKey(eng::Key::A) || in.GetKey(eng::Key::LeftArrow)) alvo -= 1;
  if (in.GetKey(eng::Key::D) || in.GetKey(eng::Key::RightArrow)) alvo += 1;
  // Both directions held together cancel to 0 and count as no key.
  if (alvo != 0)
    s->SetValue(alvo);
  else if (!s->isPressed() && s->value() != 0)
    s->SetValue(eng::MoveTowards(s->value(), 0.0f, retorno * world().time.deltaTime()));
}

void SlideDirecao::OnDisable() {
  // Update no longer runs once disabled, so the slider would otherwise keep its last turn.
  if (eng::ui::Slider* s = slider.get()) s->SetValue(0);
}
