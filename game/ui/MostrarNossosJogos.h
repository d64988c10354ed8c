#pragma once
// Panels promoting the maker's other games. They hold one list per store; at start the
// list of the store this build is sold in (`jogosAndroid`) is shown and the other
// (`jogosIOS`) hidden. The two components are the banner strip and the full panel.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class MostrarNossosJogos : public eng::Component {
 public:
  eng::Ref<eng::GameObject> jogosAndroid;
  eng::Ref<eng::GameObject> jogosIOS;

  void Start() override;
};

class MostrarBannersNosso : public MostrarNossosJogos {};
