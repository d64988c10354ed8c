#pragma once
// Trigger zones of the city that turn entering and leaving a place into events bound in
// the scene: the workshops, the fuel station, the construction gates and the GPS
// destinations. Each zone acts on the collider entering or leaving the trigger on its
// own object, by that collider object's tag ("ColisorMoto": the motorbike's collider,
// "MotoInteragir": a motorbike collider for interactions, "Player": the on-foot
// character) and by its own flags.
//
// A construction gate zone sits under the gate, whose animator is on the zone's parent:
// entering hands that animator to the game controller (the gate button opens it) and
// switches it on; leaving switches it off.
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace eng {
class Animator;
}

// The car side's zones: workshop or fuel station, and gates.
class EventosCenaCarro : public eng::Component, public eng::ui::EventSource {
 public:
  void ListEvents(std::vector<eng::ui::EventView>& out) const override {
    out.push_back(CarEnterEvent.View("CarEnterEvent"));
    out.push_back(CarExitEvent.View("CarExitEvent"));
  }
  bool oficinaCarroEposto = false;
  bool portaoConstrucao = false;
  eng::ui::UiEvent<> CarEnterEvent;
  eng::ui::UiEvent<> CarExitEvent;

  // Seconds after leaving a gate before its animator goes off (the closing plays out).
  static constexpr float kAtrasoDesativarAnimator = 1.0f;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  void DesativarAnimator();
  void Abastecer() {}

  static void RegisterOps(eng::OpTable<EventosCenaCarro>& t);
};

// The motorbike's zones: workshop, gates and GPS destinations. A zone with several
// flags raises its event once per matching flag.
class EventosCenaMoto : public eng::Component, public eng::ui::EventSource {
 public:
  void ListEvents(std::vector<eng::ui::EventView>& out) const override {
    out.push_back(MotoEnterEvent.View("MotoEnterEvent"));
    out.push_back(MotoExitEvent.View("MotoExitEvent"));
  }
  bool oficina = false;
  bool portaoConstrucao = false;
  bool destinoGPS = false;
  eng::ui::UiEvent<> MotoEnterEvent;
  eng::ui::UiEvent<> MotoExitEvent;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

// A zone for the on-foot character alone.
class EventosCenaPersonagem : public eng::Component, public eng::ui::EventSource {
 public:
  void ListEvents(std::vector<eng::ui::EventView>& out) const override {
    out.push_back(PersonagemEnterEvent.View("PersonagemEnterEvent"));
    out.push_back(PersonagemExitEvent.View("PersonagemExitEvent"));
  }
  eng::ui::UiEvent<> PersonagemEnterEvent;
  eng::ui::UiEvent<> PersonagemExitEvent;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

// The city's general zones. Riding into a workshop or the fuel station hides the
// banner advert; riding out shows it again unless a rewarded video removed it.
class EventosCenas : public eng::Component, public eng::ui::EventSource {
 public:
  void ListEvents(std::vector<eng::ui::EventView>& out) const override {
    out.push_back(EnterEvent.View("EnterEvent"));
    out.push_back(ExitEvent.View("ExitEvent"));
  }
  bool oficinaCarro = false;
  bool postoCombustivel = false;
  bool portaoConstrucao = false;
  bool destinoGPS = false;
  eng::ui::UiEvent<> EnterEvent;
  eng::ui::UiEvent<> ExitEvent;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};
