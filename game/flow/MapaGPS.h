#pragma once
// The GPS panel of the city: buttons pick one of the destinations, and the navigator
// then guides the player there on the minimap; the map opens as a full map and closes
// back to the minimap. Each destination's first child is its marker, shown while it is
// the destination.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/kits/Gps.h"
#include "engine/ui/Image.h"

class MapaGPS : public eng::Component {
 public:
  // The cached panel, else the first active one found in the loaded scenes.
  static MapaGPS* Instance();

  eng::Ref<eng::gps::GpsNavigator> navigator;
  eng::Ref<eng::gps::GpsMapView> map;
  eng::Ref<eng::ui::Image> targetIcon;  // opaque while a destination is set
  std::vector<eng::Ref<eng::GameObject>> targets;
  int destinoAtual = 0;  // the destination set last

  void Start() override;

  void SetDestino(int i);
  void LimparGPS();
  void AbrirMapa();
  void FecharMapa();

  static void RegisterOps(eng::OpTable<MapaGPS>& t);

 private:
  // The marker (first child) of destination i, or nullptr with one log line.
  eng::GameObject* Marcador(int i) const;
};
