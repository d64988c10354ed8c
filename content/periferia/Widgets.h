#pragma once
// Small layout helpers for the screens of this folder (pump panel, clothes shop, car
// side): a 1280 x 720 canvas, controls placed by an anchor that is also their pivot.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace content::periferia {

inline const eng::Color kPainel{0.08f, 0.09f, 0.11f, 0.8f};
inline const eng::Color kBotao{0.92f, 0.94f, 0.97f, 0.9f};
inline const eng::Color kVerde{0.45f, 0.85f, 0.45f, 0.9f};
inline const eng::Color kVermelho{0.95f, 0.45f, 0.4f, 0.9f};
inline const eng::Color kAmarelo{1.0f, 0.8f, 0.25f, 0.9f};
inline const eng::Color kTextoEscuro{0.05f, 0.05f, 0.07f, 1};

// Anchors (and pivots).
inline constexpr eng::Vec2 kBaixoEsq{0, 0}, kBaixoDir{1, 0}, kCimaEsq{0, 1}, kCimaDir{1, 1}, kCentro{0.5f, 0.5f},
    kBaixoMeio{0.5f, 0}, kCimaMeio{0.5f, 1}, kMeioDir{1, 0.5f}, kMeioEsq{0, 0.5f};

void Place(eng::GameObject* g, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size);
// A canvas of its own, drawn above the city's (sorting order `ordem`).
eng::GameObject* Tela(eng::World& w, const char* name, int ordem);
eng::GameObject* Painel(eng::World& w, const char* name, eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos,
                        eng::Vec2 size, eng::Color cor = kPainel);
eng::ui::Button* Botao(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& label,
                       eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, eng::Color cor = kBotao, int fontSize = 18);
eng::ui::Text* Rotulo(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& text,
                      eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, int fontSize,
                      eng::Color cor = eng::Color::White());
// Shows or hides `target` when `b` is clicked (the object may be gone by then).
void AoClicarMostrar(eng::ui::Button* b, eng::GameObject* target, bool show);

}  // namespace content::periferia
