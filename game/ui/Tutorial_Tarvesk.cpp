/*
 * Steps a counter through the messages; Start calls SkipTutorial1 itself, so the first message
 * takes the same path as those shown by a press.
 */
#include "game/ui/Tutorial_Tarvesk.h"

#include "game/ui/TextoNaTela.h"

void Tutorial_Tarvesk::RegisterOps(eng::OpTable<Tutorial_Tarvesk>& t) {
  t.Add("SkipTutorial1", &Tutorial_Tarvesk::SkipTutorial1);
}

void Tutorial_Tarvesk::Start() { SkipTutorial1(); }

void Tutorial_Tarvesk::SkipTutorial1() {
  Tutorial1& t = tutorial1;
  const std::string* mensagens[] = {&t.texto0, &t.texto1, &t.texto2, &t.texto3, &t.texto4};
  // Also guards the array index, since dialogo is a public field; a negative value matches neither
  // branch.
  if (t.dialogo >= 0 && t.dialogo < 5) {
    MostrarTexto(*t.texto, *mensagens[t.dialogo]);
    ++t.dialogo;
  } else if (t.dialogo == 5) {
    // The fifth message had its own press; this one closes the dialog.
    t.painelTutorial1->SetActive(false);
    t.dialogo = 6;
  }
}
