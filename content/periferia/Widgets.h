#pragma once
// Layout helpers of this folder's screens (pump panel, clothes shop, car side) over the
// game's shared ones (content/ui/UiLayout.h): a canvas of their own, a plain panel, and
// a button that shows or hides an object.
#include "content/ui/UiLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content::periferia {

using content::ui::Fixar;
using content::ui::kBotaoAmarelo;
using content::ui::kBotaoClaro;
using content::ui::kBotaoVerde;
using content::ui::kBotaoVermelho;
using content::ui::NovoBotao;
using content::ui::NovoRotulo;

// Anchors (and pivots).
inline constexpr eng::Vec2 kBaixoEsq{0, 0}, kBaixoDir{1, 0}, kCimaEsq{0, 1}, kCimaDir{1, 1}, kCentro{0.5f, 0.5f},
    kBaixoMeio{0.5f, 0}, kCimaMeio{0.5f, 1}, kMeioDir{1, 0.5f}, kMeioEsq{0, 0.5f};

// A canvas of its own, drawn above the scene's others by `ordem`.
eng::GameObject* Tela(eng::World& w, const char* name, int ordem);
eng::GameObject* Painel(eng::World& w, const char* name, eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos,
                        eng::Vec2 size, eng::Color cor = content::ui::kPainel);
// A horizontal bar filling `fundo` from the left by its fill amount (0..1), taking no touches.
eng::ui::Image* BarraPreenchida(eng::World& w, const char* name, eng::GameObject* fundo, eng::Color cor,
                                float fill);
// Shows or hides `target` when `b` is clicked (the object may be gone by then).
void AoClicarMostrar(eng::ui::Button* b, eng::GameObject* target, bool show);

}  // namespace content::periferia
