#pragma once
// Puts the player's character and the chosen motorbike into the city scene when it
// starts, unless the scene already holds them, and reports the player's progress.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"



class SpawnController_Tarvesk : public eng::Component {
 public:
  // Template name inside the resource folder "Player/".
  std::string nomePlayer;
  // Where the character and the motorbike are placed (position and rotation).
  eng::Ref<eng::GameObject> SpawnPointPlayer;
  eng::Ref<eng::GameObject> SpawnPoint;
  // Motorbike template names inside "Motos/", indexed by motorbike number.
  std::vector<std::string> nomeMotos;
  // The chosen motorbike's number as read at start (kept as read, even when it had to
  // be replaced by entry 0 to spawn something).
  int motoEscolhida = 0;

  void Start() override;
  void SpawnPlayer();
  void SpawnNovo();
  void Spawn() {}

  // The "Motos/..." path spawned for a motorbike number: entry `numero` of `nomeMotos`
  // when it is in range and its template exists, else entry 0 (logged). Empty when
  // not even entry 0 exists.
  std::string CaminhoMoto(int numero) const;

  static void RegisterOps(eng::OpTable<SpawnController_Tarvesk>& t);
};

// A second spawner of the scene set-up; it has no fields and does nothing.
class SpawnController : public eng::Component {};


