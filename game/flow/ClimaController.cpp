/*
 * Two components switch the city between day and night lighting. A switch hands over the matching
 * lightmap set at once, then runs a coroutine that loads the new lighting scene, begins unloading
 * the old one and sets the skybox. Both build their lightmap sets in `Awake`, because `Start`
 * already applies the day set. `ClimaController` keeps its state in `diaNoite` and awaits the
 * load, while `MudarAPORRA` keeps no flag and relies on which of its two buttons is showing.
 */
#include "game/flow/ClimaController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/UiObjects.h"

namespace {

constexpr const char* kCenaCidade = "MapaNovo";
constexpr const char* kCenaDia = "Manha";
constexpr const char* kCenaNoite = "Noite";

// Entry i takes texture i, so the order of the texture list decides which lightmap slot a texture
// lands in. An empty list gives an empty set.
std::vector<eng::LightmapData> Entradas(const std::vector<eng::TexturePtr>& texturas) {
  std::vector<eng::LightmapData> out(texturas.size());
  for (size_t i = 0; i < texturas.size(); ++i) out[i].lightmapColor = texturas[i];
  return out;
}

}  // namespace

// --- ClimaController ------------------------------------------------------------------------

void ClimaController::RegisterOps(eng::OpTable<ClimaController>& t) {
  t.Add("InicializarGame", &ClimaController::InicializarGame);
  t.Add("DiaNoite", &ClimaController::DiaNoite);
  t.Add("MudarFiltro", &ClimaController::MudarFiltro);
}

void ClimaController::Awake() {
  lightmapDatasNoite = Entradas(noite);
  lightmapDatasManha = Entradas(manha);
}

void ClimaController::Start() { InicializarGame(); }

void ClimaController::InicializarGame() {
  eng::LightmapSettings::Get().SetLightmaps(lightmapDatasManha);
  // The empty unload name makes `Trocar` skip the unloading, since no lighting scene is up at the
  // start.
  StartRoutine("LoadInitialDayScene", Trocar("", kCenaDia, skyDia));
  diaNoite = true;
}

// `diaNoite` tells which scene has to be unloaded, so it must flip together with the switch. It
// changes when the switch is started, not when the load ends.
void ClimaController::DiaNoite() {
  if (diaNoite) {
    eng::LightmapSettings::Get().SetLightmaps(lightmapDatasNoite);
    StartRoutine("LoadNightScene", Trocar(kCenaDia, kCenaNoite, skyNoite));
    diaNoite = false;
  } else {
    eng::LightmapSettings::Get().SetLightmaps(lightmapDatasManha);
    StartRoutine("LoadDayScene", Trocar(kCenaNoite, kCenaDia, skyDia));
    diaNoite = true;
  }
}

// The button is optional: without one the switch still runs, only with nothing to block further
// taps.
void ClimaController::SetBotao(bool on) {
  if (bntDiaNoite)
    bntDiaNoite->SetEnabled(on);
  else
    eng::LogOnce("ClimaController.bntDiaNoite", "day/night: no toggle button (bntDiaNoite) set");
}

eng::Routine ClimaController::Trocar(std::string unload, std::string load, eng::MaterialPtr sky) {
  SetBotao(false);
  // The unloading is only begun here and runs alongside the load; the coroutine waits for the load
  // alone.
  if (!unload.empty()) world().UnloadSceneAsync(unload);
  eng::AsyncOperationPtr op = world().LoadSceneAsync(load, eng::LoadSceneMode::Additive);
  eng::WaitFor carregada{op};  // a named awaiter: GCC 12 frees a temporary one twice
  co_await carregada;
  // `op` is kept apart from the awaiter so that its result can be read after the wait. A failed
  // load leaves before the active scene and the skybox are touched, and must enable the button
  // itself or it would stay off.
  if (!op->ok()) {
    eng::LogOnce("ClimaController.load:" + load, "day/night: lighting scene '" + load + "' could not be loaded");
    SetBotao(true);
    co_return;
  }
  if (eng::Scene* cidade = world().GetSceneByName(kCenaCidade)) world().SetActiveScene(cidade);
  eng::RenderSettings::Get().skybox = sky;
  SetBotao(true);
}

void ClimaController::MudarFiltro() {
  // Steps 0, 1 and so on up to 7, then back to 0, because 7 + 1 reaches `kFiltros`.
  filtroAtual = filtroAtual + 1 >= kFiltros ? 0 : filtroAtual + 1;
  eng::TexturePtr lut;
  if (filtroAtual != 0) {
    // With five textures, steps 1 to 4 find theirs, while 5, 6 and 7 leave `lut` null.
    if (filtroAtual < static_cast<int>(Filters.size())) {
      lut = Filters[static_cast<size_t>(filtroAtual)];
    } else {
      eng::LogOnce("ClimaController.Filters", "colour filters: fewer than 8 lookup textures; a missing one shows none");
    }
  }
  // A null `lut` is passed on too; skipping it would leave the previous step's filter on the
  // cameras.
  for (const auto& cam : Cameras)
    if (cam) cam->SetLookupTexture(lut);
}

// --- MudarAPORRA ------------------------------------------------------------------------------

void MudarAPORRA::RegisterOps(eng::OpTable<MudarAPORRA>& t) {
  t.Add("InicializarGame", &MudarAPORRA::InicializarGame);
  t.Add("LigarModoDia", &MudarAPORRA::LigarModoDia);
  t.Add("LigarModoNoite", &MudarAPORRA::LigarModoNoite);
}

// Gathers the separate texture fields into arrays so that one index fills both sets. The vectors
// already have `kLightmaps` entries from their initialisers, which keeps the indexing in range.
void MudarAPORRA::Awake() {
  const eng::TexturePtr n[kLightmaps] = {noite0, noite1, noite2, noite3, noite4, noite5};
  const eng::TexturePtr m[kLightmaps] = {manha0, manha1, manha2, manha3, manha4, manha5};
  for (int i = 0; i < kLightmaps; ++i) {
    lightmapDatasNoite[static_cast<size_t>(i)] = eng::LightmapData{n[i], nullptr};
    lightmapDatasManha[static_cast<size_t>(i)] = eng::LightmapData{m[i], nullptr};
  }
}

void MudarAPORRA::Start() { InicializarGame(); }

void MudarAPORRA::InicializarGame() {
  eng::LightmapSettings::Get().SetLightmaps(lightmapDatasManha);
  StartRoutine("LoadInitialDayScene", LoadInitialDayScene());
}

void MudarAPORRA::LigarModoDia() {
  eng::LightmapSettings::Get().SetLightmaps(lightmapDatasManha);
  StartRoutine("LoadDayScene", LoadDayScene());
}

void MudarAPORRA::LigarModoNoite() {
  eng::LightmapSettings::Get().SetLightmaps(lightmapDatasNoite);
  StartRoutine("LoadNightScene", LoadNightScene());
}

// The arguments run: button to hide, button to show, scene to load, scene to unload, skybox. The
// hidden button is the one for the mode being switched to, so only the opposite choice is offered
// afterwards.
eng::Routine MudarAPORRA::LoadInitialDayScene() { return Trocar(bntManha, bntNoite, kCenaDia, "", skyDia); }
eng::Routine MudarAPORRA::LoadDayScene() { return Trocar(bntManha, bntNoite, kCenaDia, kCenaNoite, skyDia); }
eng::Routine MudarAPORRA::LoadNightScene() { return Trocar(bntNoite, bntManha, kCenaNoite, kCenaDia, skyNoite); }

eng::Routine MudarAPORRA::Trocar(eng::Ref<eng::GameObject> esconder, eng::Ref<eng::GameObject> mostrar,
                                 std::string load, std::string unload, eng::MaterialPtr sky) {
  // Going from day to night, `bntManha` is already hidden, so no switch can be tapped between this
  // line and the last one.
  ui_objects::SetActive(esconder, false, "MudarAPORRA.botao");
  world().LoadSceneAsync(load, eng::LoadSceneMode::Additive);
  co_await eng::NextFrame{};
  if (!unload.empty()) world().UnloadSceneAsync(unload);
  eng::RenderSettings::Get().skybox = sky;
  ui_objects::SetActive(mostrar, true, "MudarAPORRA.botao");
}
