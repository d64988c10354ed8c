#pragma once
// A holder of the menus' button colour and the button images that share it. It
// applies nothing itself; screens read it through Instance().
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class CoresBotoes : public eng::Component {
 public:
  static CoresBotoes* Instance();

  eng::Color corBotoes = eng::Color::White();
  std::vector<eng::Ref<eng::ui::Image>> botoes;
};
