#pragma once
// Photo mode of the character screen: hides its list of buttons, the trailer button,
// the dance button's image and the banner, and brings them back.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class CameraPrintPersonagem : public eng::Component {
 public:
  eng::Ref<eng::GameObject> carretinhaBnt;  // the trailer button
  std::vector<eng::Ref<eng::GameObject>> objetos;
  eng::Ref<eng::ui::Button> bntDanca;  // only its image is hidden; the button stays active

  void DesativarBotoes();
  void AtivarBotoes();

  static void RegisterOps(eng::OpTable<CameraPrintPersonagem>& t);

 private:
  void Set(bool shown);
};
