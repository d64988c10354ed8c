#pragma once
// Photo mode of the city scene: one press of the photo button hides the on-screen
// controls, the dashboard, the map canvases and the banner advert and leaves only a
// small logo button; pressing the logo brings everything back. One toggle serves the
// riding interface and one the on-foot interface; both share the hidden flag.
//
// The game controller also uses the two helpers below to switch the riding
// interface's groups when the rider mounts or dismounts; they leave photo mode, so a
// ride never starts or ends with the interface half hidden.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CameraPrint : public eng::Component {
 public:
  // The cached controller, else the first active one found in the loaded scenes.
  static CameraPrint* Instance();

  // Riding interface.
  struct Moto {
    eng::Ref<eng::GameObject> dashboard;
    eng::Ref<eng::GameObject> controllerButtons;
    eng::Ref<eng::GameObject> bntPrint;  // the photo button
    eng::Ref<eng::GameObject> bntLogo;   // shown while the interface is hidden
    eng::Ref<eng::GameObject> canvasGeral;
    eng::Ref<eng::GameObject> canvasLocaisMapa;  // the map's places
  };
  // On-foot interface.
  struct Player {
    eng::Ref<eng::GameObject> canvasGeral;
    eng::Ref<eng::GameObject> canvasLocaisMapa;
    eng::Ref<eng::GameObject> bntPrint;
    eng::Ref<eng::GameObject> bntLogo;
    eng::Ref<eng::GameObject> cams;  // camera buttons
    eng::Ref<eng::GameObject> jumpButtom;
    eng::Ref<eng::GameObject> joystickRegion;
  };

  bool uiHidden = false;  // one flag for both toggles
  Moto moto;
  Player player;

  // Photo and logo buttons of the riding interface.
  void EsconderMostrarUI();
  // Photo and logo buttons of the on-foot interface.
  void EsconderMostrarUIPlayer();
  // Mount: hides the five riding groups (dashboard, controls, photo button, general
  // and map-places canvases).
  void DesativarBotoesAoEntrarNoCarro();
  // Seated or back on foot: shows the five riding groups again.
  void AtivarBotoesAoEntrar();

  static void RegisterOps(eng::OpTable<CameraPrint>& t);

 private:
  void SetMoto(bool shown);
  void SetPlayer(bool shown);
  // Flips photo mode for the interface `mostrar` shows or hides; the banner goes with it.
  void AlternarModoFoto(void (CameraPrint::*mostrar)(bool));
  // Leaves photo mode, then shows or hides the five riding groups.
  void GruposDaMoto(bool shown);
  // Leaves photo mode without touching the banner: both interfaces as shown, both
  // logo buttons off, the flag cleared.
  void SairDoModoFoto();
};

// Shows the banner advert on a return from photo mode or from a place that hid it,
// unless a rewarded video removed the banner for this scene.
void MostrarBannerSePermitido();
