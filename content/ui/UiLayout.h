#pragma once
// Placing interface elements in the scene builders: an element pinned to one anchor
// point of its parent (a corner, an edge's middle or the centre), buttons and labels
// in the game's palette.
#include <string>

#include "engine/core/World.h"

namespace eng::ui {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace eng::ui

namespace content::ui {

// Palette of the interface.
inline const eng::Color kPainel{0.08f, 0.09f, 0.11f, 0.78f};
inline const eng::Color kBotaoClaro{0.92f, 0.94f, 0.97f, 0.88f};
inline const eng::Color kBotaoVerde{0.45f, 0.85f, 0.45f, 0.92f};
inline const eng::Color kBotaoAmarelo{1.0f, 0.8f, 0.25f, 0.92f};
inline const eng::Color kBotaoVermelho{0.95f, 0.45f, 0.4f, 0.92f};
inline const eng::Color kTextoEscuro{0.05f, 0.05f, 0.07f, 1};

// The banner advert takes a strip 60 units high at the middle of the top edge, and at
// narrow windows nearly the whole edge. Rows of controls along the top of the city's
// screens start this far below the top (a y offset from a top anchor), so the banner
// covers none of them at any window width; only small controls in the very corners
// (within 290 units of a side, beside the banner down to a 5:4 window) sit higher.
inline constexpr float kTopoAbaixoDoBanner = -72;

// Pins `g` to `anchor` of its parent (anchor and pivot alike), offset by `pos`, sized `size`.
void Fixar(eng::GameObject* g, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size);
// A button with a dark label of `fontSize`.
eng::ui::Button* NovoBotao(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& label,
                           eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, eng::Color color = kBotaoClaro,
                           int fontSize = 20);
// A centred label that takes no touches.
eng::ui::Text* NovoRotulo(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& text,
                          eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, int fontSize,
                          eng::Color color = eng::Color::White());
// A toggle: a box with a check mark (its graphic) and a label to its right; off.
eng::ui::Toggle* NovoToggle(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& label,
                            eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, int fontSize = 20);
// A horizontal slider with a track, a fill and a handle, from `min` to `max`.
eng::ui::Slider* NovoSlider(eng::World& w, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor,
                            eng::Vec2 pos, eng::Vec2 size, float min = 0, float max = 1);
// A group that fills its parent.
eng::GameObject* NovoGrupo(eng::World& w, const std::string& name, eng::GameObject* parent);

}  // namespace content::ui
