#pragma once
// The welcome dialog: a panel with one label that pages through five messages, one
// per press of its button, and closes after the last. The first message shows when
// the scene starts; presses one to four show the second to the fifth; the fifth press
// closes the panel, and later presses do nothing. Nothing is saved.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class Tutorial_Tarvesk : public eng::Component {
 public:
  struct Tutorial1 {
    eng::Ref<eng::GameObject> painelTutorial1;
    eng::Ref<eng::ui::Text> texto;
    int dialogo = 0;  // the next message to show; 5 closes; 6 and up: closed
    std::string texto0 = "BEM VINDO A PRIMEIRA BETA DO TARVESK!";
    std::string texto1 = "SE VOCÊ GOSTOU, VOCÊ PODE IR NA LOJA E NOS AVALIAR COM 5 ESTRELAS PARA AJUDAR O DESENVOLVIMENTO!";
    std::string texto2 =
        "NESSA PRIMEIRA VERSÃO SÓ É POSSÍVEL JOGAR COM ESSA MOTO PARA NÓS PODER VER SE VOCÊS VÃO GOSTAR DO JOGO.";
    std::string texto3 = "NA PRÓXIMA VERSÃO VAMOS ADICIONAR MAIS MOTOS E TAMBÉM UM SISTEMA DE TRABALHO.";
    std::string texto4 = "ESPERO QUE VOCÊ CURTA. OBRIGADO POR JOGAR!";
  };
  Tutorial1 tutorial1;

  void Start() override;
  void SkipTutorial1();

  static void RegisterOps(eng::OpTable<Tutorial_Tarvesk>& t);
};
