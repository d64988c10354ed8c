#pragma once
// The controls the workshop and the helmet shop are built from: sliders, a switch,
// tabs that show one page at a time, a paged list with its buttons and page dots, and
// a colour picker with its whole control set.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace eng::ui {
class Button;
class Slider;
class Toggle;
}  // namespace eng::ui
class AtalhosSlider;
class AtalhosTeclado;
class ColorPicker;
class ScrollSnapRect;

namespace content::workshop {

// The city's screens that stay hidden while a shop or the workshop is open (the map
// and places, the weather buttons, and the objects given): those shown are hidden when
// it opens, and exactly those are shown again when it closes. Copies share what they hid.
class TelasDaCidade {
 public:
  explicit TelasDaCidade(std::vector<eng::Ref<eng::GameObject>> tambem = {});
  void Esconder() const;
  void Mostrar() const;

 private:
  struct Estado;
  std::shared_ptr<Estado> estado_;
};
// Shows every object of `show` and hides every one of `hide` (objects gone by then are skipped).
void Trocar(const std::vector<eng::Ref<eng::GameObject>>& show, const std::vector<eng::Ref<eng::GameObject>>& hide);

// Runs `fn` when `b` is clicked.
void AoClicar(eng::ui::Button* b, std::function<void()> fn);

// A horizontal slider over `min`..`max` with a caption to its left.
eng::ui::Slider* NovoSlider(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& caption,
                            eng::Vec2 anchor, eng::Vec2 pos, float width, float min, float max, float value);
// An on/off switch with its caption.
eng::ui::Toggle* NovaChave(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& caption,
                           eng::Vec2 anchor, eng::Vec2 pos);

// Tabs: each tab button shows its page and hides the others; the previous and next
// buttons step through the tabs (the keyboard presses them).
// Copies share one set of tabs.
class Abas {
 public:
  Abas();
  void Adicionar(eng::ui::Button* tab, eng::GameObject* page) const;
  void LigarSetas(eng::ui::Button* anterior, eng::ui::Button* proxima) const;
  void Mostrar(int i) const;

 private:
  struct Estado;
  std::shared_ptr<Estado> estado_;
};

// A paged list inside `parent`: a viewport of `size` with one page per label, the
// previous and next buttons at its sides and a row of page dots below it. The caller
// sets the list's flags.
struct ListaPaginas {
  ScrollSnapRect* lista = nullptr;
  eng::ui::Button* anterior = nullptr;
  eng::ui::Button* proxima = nullptr;
};
ListaPaginas NovaListaPaginas(eng::World& w, eng::GameObject* parent, const std::string& name,
                              const std::vector<std::string>& labels, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size);

// A colour picker in a panel of 720 x 250: saturation-value box, hue bar, RGB and HSV
// sliders with their values and the button that swaps them, hex code, preview, preset
// swatches, and (with `acabamento`) its metallic and gloss sliders. The caller sets
// the picker's flags.
struct SeletorCor {
  ColorPicker* picker = nullptr;
  eng::ui::Button* trocarSliders = nullptr;
  std::vector<eng::ui::Button*> presets;
  // The component sliders, row by row: R, G, B, then H, S, V (one group shows at a time).
  std::vector<eng::ui::Slider*> componentes;
};
SeletorCor NovoSeletorCor(eng::World& w, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor,
                          eng::Vec2 pos, bool acabamento);

// The keyboard of a picker: digits pick its presets, Tab swaps its slider groups, and
// key pairs lower and raise its sliders: Y U, H J and N M the three component rows,
// comma and full stop the metallic finish, minus and equals the gloss.
void TeclasDoSeletor(AtalhosTeclado& botoes, AtalhosSlider& sliders, const SeletorCor& s);

}  // namespace content::workshop
