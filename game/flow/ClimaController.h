#pragma once
// Day and night over the city "MapaNovo": one of the lighting scenes "Manha" (day) or
// "Noite" (night) is loaded on top of it, the city's baked lightmaps are swapped between
// a day and a night set, and the skybox follows. The city always starts by day (the
// choice is not saved); a toggle swaps night and day, and a second button cycles the
// cameras' colour filters.
//
// The day lighting scene is loaded by this component's start-up alone, so a lighting
// scene is never loaded twice. While a swap is loading its scene the toggle ignores
// taps; a lighting scene that cannot be loaded logs once and gives the toggle back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"

class ClimaController : public eng::Component {
 public:
  // The colour-grading effect of each camera the filters apply to.
  std::vector<eng::Ref<eng::ColorGrading>> Cameras;
  // Lookup textures; entries 1 to 7 are applied in turn, entry 0 never is.
  std::vector<eng::TexturePtr> Filters;
  int filtroAtual = 0;  // 0: no filter
  // Night and day lightmaps, in the order of the scene's lightmap list.
  std::vector<eng::TexturePtr> noite;
  std::vector<eng::TexturePtr> manha;
  std::vector<eng::LightmapData> lightmapDatasNoite;
  std::vector<eng::LightmapData> lightmapDatasManha;
  eng::MaterialPtr skyNoite;
  eng::MaterialPtr skyDia;
  bool diaNoite = false;  // true while day lighting is on (or being loaded)
  eng::Ref<eng::ui::Button> bntDiaNoite;

  static constexpr int kFiltros = 8;  // filter indices run 0..7

  void Awake() override;
  void Start() override;

  void InicializarGame();
  void DiaNoite();
  void MudarFiltro();

  static void RegisterOps(eng::OpTable<ClimaController>& t);

 private:
  // The shared shape of the three switches: button off, `unload` begun (when not
  // empty), `load` loaded additively and awaited, then "MapaNovo" active, the skybox,
  // button on.
  eng::Routine Trocar(std::string unload, std::string load, eng::MaterialPtr sky);
  void SetBotao(bool on);
};

// The older twin: separate day and night buttons, exactly six lightmaps per set, no
// filters. Its switches wait one frame, not for the load, and leave the active scene.
class MudarAPORRA : public eng::Component {
 public:
  static constexpr int kLightmaps = 6;
  eng::TexturePtr noite0, noite1, noite2, noite3, noite4, noite5;
  eng::TexturePtr manha0, manha1, manha2, manha3, manha4, manha5;
  std::vector<eng::LightmapData> lightmapDatasNoite = std::vector<eng::LightmapData>(kLightmaps);
  std::vector<eng::LightmapData> lightmapDatasManha = std::vector<eng::LightmapData>(kLightmaps);
  eng::MaterialPtr skyNoite;
  eng::MaterialPtr skyDia;
  eng::Ref<eng::GameObject> bntManha;  // switches to day; hidden while day is on
  eng::Ref<eng::GameObject> bntNoite;  // switches to night; hidden while night is on

  void Awake() override;
  void Start() override;

  void InicializarGame();
  void LigarModoDia();
  void LigarModoNoite();

  static void RegisterOps(eng::OpTable<MudarAPORRA>& t);

 private:
  eng::Routine LoadInitialDayScene();
  eng::Routine LoadDayScene();
  eng::Routine LoadNightScene();
  // The shared shape: `esconder` off and `load` begun at once; a frame later `unload`
  // begun (when not empty), the skybox, `mostrar` on.
  eng::Routine Trocar(eng::Ref<eng::GameObject> esconder, eng::Ref<eng::GameObject> mostrar, std::string load,
                      std::string unload, eng::MaterialPtr sky);
};
