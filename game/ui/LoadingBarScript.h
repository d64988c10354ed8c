#pragma once
// The change from one scene to another behind a loading panel: the play button hides
// the banner, shows an interstitial advert, opens the panel and loads the target scene
// (replacing every loaded scene) while a fill bar and a percentage follow the load.
// The interstitial and the load run side by side; the load does not wait for it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class LoadingBarScript : public eng::Component {
 public:
  std::string LoadingSceneName;           // the scene to load
  eng::Ref<eng::ui::Text> loadingText;    // "50%"
  eng::Ref<eng::ui::Image> loadingBar;    // a filled image, 0..1
  eng::Ref<eng::GameObject> panelLoading; // switched on when the change starts

  // The play button. A press while a load runs is ignored: one load, one interstitial.
  void MudarCena();
  // The loading routine for a scene name; MudarCena starts it.
  eng::Routine CarregarCena(std::string sceneName);

  bool carregando() const { return carregando_; }

  // The bar's fill for a load's progress: the engine reports a load as 0 to 0.9 (the
  // rest is the activation), so 0.9 is full.
  static float Preenchimento(float progress);
  // The label for a fill: a whole percentage, halves to the even neighbour, then "%".
  static std::string Porcentagem(float fill);

  static void RegisterOps(eng::OpTable<LoadingBarScript>& t);

 private:
  bool carregando_ = false;
};
