#include "game/ui/AtalhosTeclado.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
bool Usable(const eng::ui::Button* b) {
  return b && b->gameObject().activeInHierarchy() && b->isActiveAndEnabled() && b->IsInteractable();
}

bool Within(const eng::GameObject* go, const eng::GameObject* root) {
  for (const eng::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == root) return true;
  return false;
}

// A screen of another canvas lies over the button's middle (a dialog, an advert): a
// pointer there would reach that screen, so the key does not press the button under it.
// Overlapping controls of one canvas do not count.
bool Covered(eng::World& w, const eng::ui::Button* b) {
  const auto* rt = b->gameObject().GetComponent<eng::ui::RectTransform>();
  const auto* own = b->gameObject().GetComponent<eng::ui::Graphic>();
  if (!rt || !own) return false;
  const eng::ui::RaycastResult hit = w.Ext<eng::ui::EventSystem>().Raycast(rt->worldRect().center());
  if (!hit.isValid() || !hit.graphic || Within(hit.gameObject.get(), &b->gameObject())) return false;
  return hit.graphic->canvas() != own->canvas();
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
  // Only a key that goes down asks what covers its button: a held key keeps its press.
  for (size_t i = 0; i < atalhos.size(); ++i)
    if (usable[i] && !atalhos[i].segurado && in.GetKeyDown(atalhos[i].tecla) && Covered(world(), atalhos[i].botao.get()))
      usable[i] = false;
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
