#include "game/ui/AtalhosTeclado.h"

#include <array>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
bool Usable(const eng::ui::Button* b) {
  return b && b->gameObject().activeInHierarchy() && b->isActiveAndEnabled() && b->IsInteractable();
}

// Which keys already pressed a button this frame, over every screen's keys: a key that
// closes a dialog does not also press the button the dialog uncovered.
struct TeclasDoQuadro final : eng::Extension {
  explicit TeclasDoQuadro(eng::World&) {}
  int64_t quadro = -1;
  std::array<const void*, static_cast<size_t>(eng::Key::Count)> dono{};  // whose keys pressed with it
  // Whether `quem` may act on key `k` in frame `agora`; the first to ask takes it.
  bool Tomar(int64_t agora, eng::Key k, const void* quem) {
    if (agora != quadro) {
      quadro = agora;
      dono.fill(nullptr);
    }
    const void*& d = dono[static_cast<size_t>(k)];
    if (d && d != quem) return false;
    d = quem;
    return true;
  }
};

// The drawing order of the screen a button is on: its root canvas's sorting order.
int Ordem(const eng::ui::Button* b) {
  const auto* g = b->gameObject().GetComponent<eng::ui::Graphic>();
  eng::ui::Canvas* c = g ? g->canvas() : nullptr;
  int ordem = c ? c->sortingOrder : 0;
  // A canvas inside another one is drawn in the outer one's place.
  for (eng::Transform* t = c ? c->transform().parent() : nullptr; t; t = t->parent())
    if (auto* fora = t->gameObject().GetComponent<eng::ui::Canvas>()) ordem = fora->sortingOrder;
  return ordem;
}

// Whether a shown screen presses a button of its own with key `k` (shown and
// interactable) that `aceito` accepts.
template <class F> bool AlgumaTelaComTecla(eng::World& w, eng::Key k, F&& aceito) {
  for (const AtalhosTeclado* t : w.FindObjectsOfType<AtalhosTeclado>()) {
    if (!t->isActiveAndEnabled()) continue;
    for (const AtalhosTeclado::Atalho& a : t->atalhos)
      if (a.tecla == k && Usable(a.botao.get()) && aceito(a.botao.get())) return true;
  }
  return false;
}

// Whether a screen drawn over `b`'s (a higher sorting order) presses a button of its
// own with key `k`: that screen takes the press.
bool TeclaDeTelaAcima(eng::World& w, eng::Key k, const eng::ui::Button* b) {
  const int minha = Ordem(b);
  return AlgumaTelaComTecla(w, k, [&](const eng::ui::Button* outro) { return outro != b && Ordem(outro) > minha; });
}

// A screen of another canvas lies over the button's middle (a dialog, an advert): a
// pointer there would reach that screen, so the key does not press the button under it.
// Overlapping controls of one canvas do not count.
bool Covered(eng::World& w, const eng::ui::Button* b) {
  const auto* rt = b->gameObject().GetComponent<eng::ui::RectTransform>();
  const auto* own = b->gameObject().GetComponent<eng::ui::Graphic>();
  if (!rt || !own) return false;
  const eng::ui::RaycastResult hit = w.Ext<eng::ui::EventSystem>().Raycast(rt->worldRect().center());
  if (!hit.isValid() || !hit.graphic || hit.gameObject->transform().IsChildOf(&b->gameObject().transform())) return false;
  return hit.graphic->canvas() != own->canvas();
}
}  // namespace

bool AtalhosTeclado::TeclaDeUmaTela(eng::World& w, eng::Key k) {
  return AlgumaTelaComTecla(w, k, [](const eng::ui::Button*) { return true; });
}

bool AtalhosTeclado::TeclaDoJogo(eng::World& w, eng::Key k) {
  return w.Ext<eng::Input>().GetKeyDown(k) && !TeclaDeUmaTela(w, k);
}

void AtalhosTeclado::OnEnable() { mostradoNoQuadro_ = world().time.frameCount(); }

void AtalhosTeclado::Update() {
  const eng::Input& in = world().Ext<eng::Input>();
  const bool recemMostrado = world().time.frameCount() == mostradoNoQuadro_;
  // Which buttons can be pressed is decided before any is: a press that swaps one
  // button for another (photo button and logo on one key) acts once per key press.
  std::vector<char> usable(atalhos.size());
  // Only a key that goes down asks what covers its button: a held key keeps its press.
  for (size_t i = 0; i < atalhos.size(); ++i) {
    const Atalho& a = atalhos[i];
    usable[i] = Usable(a.botao.get()) &&
                (a.segurado || !in.GetKeyDown(a.tecla) || !Covered(world(), a.botao.get()));
  }
  for (size_t i = 0; i < atalhos.size(); ++i) {
    Atalho& a = atalhos[i];
    eng::ui::Button* b = a.botao.get();
    const bool outraVez = a.segurado && usable[i] && in.GetKeyDown(a.tecla);
    if (a.segurado && (!usable[i] || !in.GetKey(a.tecla) || outraVez)) {
      // Released by the key, or forced like a pointer when the button went away. A key
      // released and pressed again between two frames releases and presses again.
      a.segurado = false;
      if (b) b->onRelease.Invoke();
      if (!outraVez) continue;
    }
    if (!a.segurado && usable[i] && !recemMostrado && in.GetKeyDown(a.tecla)) {
      if (TeclaDeTelaAcima(world(), a.tecla, b)) continue;
      if (!world().Ext<TeclasDoQuadro>().Tomar(world().time.frameCount(), a.tecla, this)) continue;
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
