#include "content/ui/RideInteraction.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/custom/Moto.h"
#include "game/flow/EntrarSairCarro.h"

namespace content::ui {

void PrepareMotoForRiding(eng::World& w, eng::GameObject& motoRoot, Moto& moto) {
  for (const auto& c : moto.motoMesh.coliderMoto)
    if (eng::GameObject* g = c.get()) g->tag = "ColisorMoto";

  eng::GameObject* fora = moto.player.posPlayerFora.get();
  if (!fora) {
    eng::LogWarn("motorbike '{}': no outside anchor; no mount zone", motoRoot.name);
    return;
  }
  // The trigger rides in the motorbike's body, so its events reach the components on
  // the motorbike's root object: the zone component lives there.
  eng::GameObject* zona = w.CreateObject("ZonaEntrarMoto");
  zona->transform().SetParent(&motoRoot.transform(), false);
  zona->transform().SetLocalPosition(fora->transform().localPosition() + eng::Vec3(0, kZonaEntrarAltura * 0.5f, 0));
  zona->SetLayer(eng::Layers::kIgnoreRaycast);
  auto* box = zona->AddComponent<eng::BoxCollider>();
  box->SetTrigger(true);
  box->SetSize({kZonaEntrarLargura, kZonaEntrarAltura, kZonaEntrarLargura});
  motoRoot.AddComponent<EntrarSairCarro>();
}

}  // namespace content::ui
