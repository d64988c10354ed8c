/*
 * Trigger callbacks compare the tag of the other collider's object with the zone's flags and raise
 * the enter or exit event bound in the scene. The flags are tested one after another, not as
 * alternatives, so a zone with several matching flags can raise its event more than once. For
 * gates, two of the components also go through the helpers below, which find the animator on the
 * zone's parent, pass it to the game controller and switch it on or off. `EventosCenas` hides and
 * shows the banner advert as well.
 */
#include "game/flow/EventosCenas.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/ads/AdmobAds.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/ui/CameraPrint.h"

namespace {

constexpr const char* kMoto = "ColisorMoto";
constexpr const char* kMotoInteragir = "MotoInteragir";
constexpr const char* kPlayer = "Player";

// The gate's animator on the zone's parent; nullptr (logged once) when there is none.
eng::Animator* AnimatorDoPortao(eng::Component& zone) {
  // A zone at the top of the hierarchy has no parent and is treated like a parent without an
  // animator. The log key holds the zone's name, so zones with different names are reported
  // separately.
  eng::Transform* parent = zone.transform().parent();
  eng::Animator* a = parent ? parent->gameObject().GetComponent<eng::Animator>() : nullptr;
  if (!a) eng::LogOnce("gate:" + zone.gameObject().name, "gate zone '" + zone.gameObject().name + "': no animator on its parent");
  return a;
}

// Without a game controller the animator is still switched on; it is just not handed to anyone.
void EntregarPortao(eng::Component& zone) {
  eng::Animator* a = AnimatorDoPortao(zone);
  if (!a) return;
  if (GameController_Tarvesk* gc = GameController_Tarvesk::Instance()) gc->animatorPortao = a;
  a->SetEnabled(true);
}

// Only the animator is switched off; the game controller keeps its reference to it.
void DesligarPortao(eng::Component& zone) {
  if (eng::Animator* a = AnimatorDoPortao(zone)) a->SetEnabled(false);
}

}  // namespace

// --- EventosCenaCarro --------------------------------------------------------------------------

void EventosCenaCarro::RegisterOps(eng::OpTable<EventosCenaCarro>& t) {
  t.Add("DesativarAnimator", &EventosCenaCarro::DesativarAnimator);
  t.Add("Abastecer", &EventosCenaCarro::Abastecer);
}

void EventosCenaCarro::OnTriggerEnter(eng::Collider& other) {
  const eng::GameObject& o = other.gameObject();
  if (o.CompareTag(kMoto) && oficinaCarroEposto) CarEnterEvent.Invoke();
  if ((o.CompareTag(kMoto) || o.CompareTag(kPlayer)) && portaoConstrucao) {
    CarEnterEvent.Invoke();
    // Back in before the switch-off of the last exit: the gate stays live.
    CancelInvoke("DesativarAnimator");
    EntregarPortao(*this);
  }
}

void EventosCenaCarro::OnTriggerExit(eng::Collider& other) {
  const eng::GameObject& o = other.gameObject();
  if (o.CompareTag(kMoto) && oficinaCarroEposto) CarExitEvent.Invoke();
  if ((o.CompareTag(kMoto) || o.CompareTag(kPlayer)) && portaoConstrucao) {
    CarExitEvent.Invoke();
    // Leaving at 10.0 s switches the animator off at 11.0 s, unless a return at, say, 10.5 s
    // cancels it.
    Invoke("DesativarAnimator", kAtrasoDesativarAnimator);
  }
}

void EventosCenaCarro::DesativarAnimator() { DesligarPortao(*this); }

// --- EventosCenaMoto ---------------------------------------------------------------------------

void EventosCenaMoto::OnTriggerEnter(eng::Collider& other) {
  const eng::GameObject& o = other.gameObject();
  if (o.CompareTag(kMoto) && oficina) MotoEnterEvent.Invoke();
  // Gates react to the interaction collider here, not to "ColisorMoto" as the other two flags do.
  // Only the event is raised; this component does not touch the gate's animator.
  if (o.CompareTag(kMotoInteragir) && portaoConstrucao) MotoEnterEvent.Invoke();
  if (o.CompareTag(kMoto) && destinoGPS) MotoEnterEvent.Invoke();
}

// Leaving a GPS destination raises nothing, so whatever is bound to its arrival gets no matching
// exit event.
void EventosCenaMoto::OnTriggerExit(eng::Collider& other) {
  const eng::GameObject& o = other.gameObject();
  if (o.CompareTag(kMoto) && oficina) MotoExitEvent.Invoke();
  if (o.CompareTag(kMotoInteragir) && portaoConstrucao) MotoExitEvent.Invoke();
}

// --- EventosCenaPersonagem ---------------------------------------------------------------------

void EventosCenaPersonagem::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().CompareTag(kPlayer)) PersonagemEnterEvent.Invoke();
}

void EventosCenaPersonagem::OnTriggerExit(eng::Collider& other) {
  if (other.gameObject().CompareTag(kPlayer)) PersonagemExitEvent.Invoke();
}

// --- EventosCenas --------------------------------------------------------------------------------

void EventosCenas::OnTriggerEnter(eng::Collider& other) {
  const eng::GameObject& o = other.gameObject();
  const bool moto = o.CompareTag(kMoto);
  if (moto && oficinaCarro) {
    EnterEvent.Invoke();
    // The bound event runs first, then the banner goes.
    AdmobAds::Instance()->HideBanner();
  }
  if (moto && postoCombustivel) {
    EnterEvent.Invoke();
    AdmobAds::Instance()->HideBanner();
  }
  if ((moto || o.CompareTag(kPlayer)) && portaoConstrucao) {
    EnterEvent.Invoke();
    eng::LogInfo("CAIU AQUI");
    EntregarPortao(*this);
  }
  if (moto && destinoGPS) EnterEvent.Invoke();
}

void EventosCenas::OnTriggerExit(eng::Collider& other) {
  const eng::GameObject& o = other.gameObject();
  const bool moto = o.CompareTag(kMoto);
  if (moto && oficinaCarro) {
    ExitEvent.Invoke();
    MostrarBannerSePermitido();
  }
  if (moto && postoCombustivel) {
    ExitEvent.Invoke();
    MostrarBannerSePermitido();
  }
  if ((moto || o.CompareTag(kPlayer)) && portaoConstrucao) {
    ExitEvent.Invoke();
    // The animator goes off at once here, without the delay that `EventosCenaCarro` uses.
    DesligarPortao(*this);
  }
}
