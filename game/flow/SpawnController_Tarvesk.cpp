/*
 * Fills the scene with a character and a motorbike at start. Start stores the saved motorbike
 * number, then calls SpawnPlayer and SpawnNovo, each only when no instance of its kind is found.
 * SpawnNovo has CaminhoMoto turn the number into the path of an existing template, and both place
 * their copy through SpawnAt.
 */
#include "game/flow/SpawnController_Tarvesk.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/save/SaveControllerMoto.h"

void SpawnController_Tarvesk::RegisterOps(eng::OpTable<SpawnController_Tarvesk>& t) {
  t.Add("SpawnPlayer", &SpawnController_Tarvesk::SpawnPlayer);
  t.Add("SpawnNovo", &SpawnController_Tarvesk::SpawnNovo);
  t.Add("Spawn", &SpawnController_Tarvesk::Spawn);
}

namespace {

// Creates a copy of the template at `path` and puts it on the spawn point's pose. The
// copy is built at that pose, so its own start-up already sees where it stands.
eng::GameObject* SpawnAt(eng::World& w, const std::string& path, const eng::Ref<eng::GameObject>& point) {
  eng::Vec3 pos(0);
  eng::Quat rot(1, 0, 0, 0);
  if (eng::GameObject* p = point.get()) {
    pos = p->transform().position();
    rot = p->transform().rotation();
  } else {
    eng::LogWarn("spawner: no spawn point for '{}'; placing it at the origin", path);
  }
  eng::GameObject* go = w.Instantiate(path, pos, rot);
  if (go) {
    // Written again after creation, so the copy ends on the wanted pose whatever pose Instantiate
    // left it with.
    go->transform().SetPosition(pos);
    go->transform().SetRotation(rot);
  }
  return go;
}

}  // namespace

void SpawnController_Tarvesk::Start() {
  // The single-precision 0.4 widened to double is the value the event carries.
  if (auto* analytics = world().services.analytics.get())
    analytics->LogEvent("custom_progress_event", {{"percent", static_cast<double>(0.4f)}});

  // Read before SpawnNovo runs, because that takes its number from motoEscolhida.
  if (SaveControllerMoto* save = SaveControllerMoto::Instance()) {
    motoEscolhida = save->GetMotoEscolhida();
  } else {
    eng::LogWarn("spawner: no save controller in the scene; spawning motorbike 0");
    motoEscolhida = 0;
  }
  if (!PersonagemController::Instance()) SpawnPlayer();
  if (!Moto::Instance()) SpawnNovo();
}

void SpawnController_Tarvesk::SpawnPlayer() {
  const std::string path = "Player/" + nomePlayer;
  if (!SpawnAt(world(), path, SpawnPointPlayer)) eng::LogError("spawner: the character template '{}' is missing", path);
}

std::string SpawnController_Tarvesk::CaminhoMoto(int numero) const {
  // Returning here keeps nomeMotos.front() below from being called on an empty list.
  if (nomeMotos.empty()) {
    eng::LogError("spawner: no motorbike templates are listed");
    return {};
  }
  // With three entries the numbers 0 to 2 are in range, while -1 or 5 is logged and falls through
  // to entry 0.
  if (numero >= 0 && numero < static_cast<int>(nomeMotos.size())) {
    std::string path = "Motos/" + nomeMotos[static_cast<size_t>(numero)];
    if (eng::Resources::Exists(path)) return path;
    eng::LogWarn("spawner: motorbike template '{}' is missing; spawning entry 0", path);
  } else {
    eng::LogWarn("spawner: saved motorbike number {} is outside the {} listed motorbikes; spawning entry 0", numero,
                 nomeMotos.size());
  }
  std::string first = "Motos/" + nomeMotos.front();
  // A numero of 0 gets here only after its own template was found missing, so entry 0 is not
  // looked up again.
  if (numero != 0 && eng::Resources::Exists(first)) return first;
  eng::LogError("spawner: motorbike template '{}' is missing", first);
  return {};
}

void SpawnController_Tarvesk::SpawnNovo() {
  const std::string path = CaminhoMoto(motoEscolhida);
  // CaminhoMoto has already logged the reason for an empty path.
  if (path.empty()) return;
  SpawnAt(world(), path, SpawnPoint);
}
