#pragma once
// Desktop keys for the on-screen controls: each entry presses a button of the
// interface while its key is held, so one person with a keyboard can do everything a
// touch player does. A key going down presses its button (its press event, then its
// click), going up releases it, exactly as a pointer would; a button that is hidden
// or not interactable ignores its key, as it would ignore a touch; so does a button
// that a screen of another canvas covers (a dialog, an advert). One press of a key acts
// on one screen's keys only: the key that closes a dialog does not also press the
// button the dialog uncovered in the same frame, and where two shown screens press a
// button with one key, the one drawn on top (the fuel pump's digits over the on-foot
// camera keys) takes it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

class AtalhosTeclado : public eng::Component {
 public:
  struct Atalho {
    eng::Key tecla = eng::Key::None;
    eng::Ref<eng::ui::Button> botao;
    bool segurado = false;  // pressed by this key and not yet released
  };
  std::vector<Atalho> atalhos;

  void Add(eng::Key key, eng::ui::Button* button) { atalhos.push_back({key, button, false}); }

  // Whether a shown screen's keys press a button with key `k` (the button shown and
  // interactable): a key the game also reads for itself (C for the riding views, say)
  // is then that screen's, so one press acts on one screen.
  static bool TeclaDeUmaTela(eng::World& w, eng::Key k);
  // Whether key `k` went down this frame and no shown screen takes it: a press the game
  // may act on for itself.
  static bool TeclaDoJogo(eng::World& w, eng::Key k);

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  // A key that went down in the frame these keys came back (the key that closed the
  // screen over them, say) presses none of their buttons, as a touch that began on
  // another screen would not.
  int64_t mostradoNoQuadro_ = -1;
};
