#include "content/ui/RideInteraction.h"

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "game/custom/Moto.h"
#include "game/flow/EntrarSairCarro.h"

namespace content::ui {

void PrepareMotoForRiding(eng::World& w, eng::GameObject& motoRoot, Moto& moto) {
  for (const auto& c : moto.motoMesh.coliderMoto)
    if (eng::GameObject* g = c.get()) g->tag = "ColisorMoto";

  // The trigger rides in the motorbike's body, so its events reach the components on
  // the motorbike's root object: the zone component lives there.
  eng::GameObject* zona = w.CreateObject("ZonaEntrarMoto");
  zona->transform().SetParent(&motoRoot.transform(), false);
  zona->transform().SetLocalPosition({0, kZonaEntrarAltura * 0.5f, 0});
  zona->SetLayer(eng::Layers::kIgnoreRaycast);
  auto* box = zona->AddComponent<eng::BoxCollider>();
  box->SetTrigger(true);
  box->SetSize({kZonaEntrarLargura, kZonaEntrarAltura, kZonaEntrarComprimento});
  motoRoot.AddComponent<EntrarSairCarro>();
}

}  // namespace content::ui
