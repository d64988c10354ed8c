/*
 * Moves the panel between having a destination and having none, keeping the icon, the navigator's
 * route and the marker in step. SetDestino first runs LimparGPS, which relies on destinoAtual
 * still naming the previous destination, and then switches the new one on. Both find markers
 * through Marcador, which checks the index.
 */
#include "game/flow/MapaGPS.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/character/PersonagemController.h"

MapaGPS* MapaGPS::Instance() { return eng::SingleInstance<MapaGPS>::Get(); }

void MapaGPS::RegisterOps(eng::OpTable<MapaGPS>& t) {
  t.Add("SetDestino", &MapaGPS::SetDestino);
  t.Add("LimparGPS", &MapaGPS::LimparGPS);
  t.Add("AbrirMapa", &MapaGPS::AbrirMapa);
  t.Add("FecharMapa", &MapaGPS::FecharMapa);
}

void MapaGPS::Start() {
  targetIcon->color = eng::Color::Clear();
  // The navigator guides the player: the character, who rides along on the motorbike.
  if (eng::gps::GpsNavigator* nav = navigator.get(); nav && !nav->tracked)
    if (PersonagemController* holder = PersonagemController::Instance()) nav->tracked = holder->personagem.player;
}

eng::GameObject* MapaGPS::Marcador(int i) const {
  // The range is tested before the element is read, so a bad index or an empty slot ends in
  // nullptr. LimparGPS can therefore pass destinoAtual even when the list is empty.
  if (i < 0 || i >= static_cast<int>(targets.size()) || !targets[static_cast<size_t>(i)]) {
    eng::LogOnce("MapaGPS.destino" + std::to_string(i), "GPS: no destination " + std::to_string(i));
    return nullptr;
  }
  eng::Transform& t = targets[static_cast<size_t>(i)]->transform();
  if (t.childCount() == 0) {
    eng::LogOnce("MapaGPS.marcador" + std::to_string(i), "GPS: destination " + std::to_string(i) + " has no marker");
    return nullptr;
  }
  return &t.GetChild(0)->gameObject();
}

void MapaGPS::SetDestino(int i) {
  if (i < 0 || i >= static_cast<int>(targets.size()) || !targets[static_cast<size_t>(i)]) {
    eng::LogWarn("GPS: destination {} does not exist; the route is left as it was", i);
    return;
  }
  // Must run before destinoAtual changes, since it hides the marker of the index stored there:
  // going from 1 to 3 turns marker 1 off, then marker 3 on.
  LimparGPS();
  targetIcon->color = eng::Color::White();
  navigator->SetTarget(targets[static_cast<size_t>(i)]->transform().position());
  if (eng::GameObject* m = Marcador(i)) m->SetActive(true);
  destinoAtual = i;
}

void MapaGPS::LimparGPS() {
  targetIcon->color = eng::Color::Clear();
  navigator->StopNavigation();
  if (eng::GameObject* m = Marcador(destinoAtual)) m->SetActive(false);
}

void MapaGPS::AbrirMapa() { map->ShowFullMap(); }
void MapaGPS::FecharMapa() { map->ShowMinimap(); }
