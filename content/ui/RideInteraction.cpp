#include "content/ui/RideInteraction.h"

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "game/custom/Moto.h"
#include "game/flow/EntrarSairCarro.h"

namespace content::ui {

void PrepareMotoForRiding(eng::World& w, eng::GameObject& motoRoot, Moto& moto) {
  for (const auto& c : moto.motoMesh.coliderMoto)
    if (eng::GameObject* g = c.get()) g->tag = "ColisorMoto";

  // The trigger rides in the motorbike's body. The zone component sits beside it on its
  // own object, so it hears this trigger alone (the root's components also hear the
  // motorbike's other triggers, such as the one at the outside mounting point).
  eng::GameObject* zona = w.CreateObject("ZonaEntrarMoto");
  zona->transform().SetParent(&motoRoot.transform(), false);
  zona->transform().SetLocalPosition({0, kZonaEntrarAltura * 0.5f, 0});
  zona->SetLayer(eng::Layers::kIgnoreRaycast);
  auto* box = zona->AddComponent<eng::BoxCollider>();
  box->SetTrigger(true);
  box->SetSize({kZonaEntrarLargura, kZonaEntrarAltura, kZonaEntrarComprimento});
  zona->AddComponent<EntrarSairCarro>();
}

}  // namespace content::ui
