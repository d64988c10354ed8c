#pragma once
// The editor values of the four motorbike templates: dimensions, which parts are
// swappable and their default variants, and the tuning of the simulation. The builder
// turns one spec into a template; everything not here is the same on every motorbike.
//
// Lengths are metres in the motorbike's own axes (forward +z, up +y, right +x) from the
// root object, which stands on the ground between the two wheels.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content::motos {

enum class Estilo { Esportiva, Naked, Trilha, Classica };

struct MotoSpec {
  std::string name;  // template "Motos/<name>"
  int idMoto = 0;
  Estilo estilo = Estilo::Esportiva;

  // Geometry.
  float wheelBase = 1.42f;     // axle to axle
  float radiusFront = 0.31f;   // tyre radius
  float radiusBack = 0.31f;
  float tyreWidth = 0.17f;
  float seatHeight = 0.82f;    // top of the seat above the ground
  float barHeight = 0.98f;     // hand grips above the ground
  float barHalfWidth = 0.36f;  // grip distance from the centre line
  float mass = 190.0f;         // kg of the rigid body

  // The model's own colour of the body paint (shown until the saved paint is applied).
  eng::Color modelColor = eng::Color::White();

  // Swappable parts and their defaults (variant numbers are child positions).
  bool removeAsa = false;
  bool removeFrente = false;
  bool frenteRemoverPiscas = false;
  bool removeRabeta = false;
  bool rabetaRemoverPiscas = false;
  bool removeBagageiro = false;
  bool removeParalama = true;
  int rodaInit = 0, asaInit = 0, paralamaInit = 0, escapamentoInit = 0, bagageiroInit = 0, rabetaInit = 0,
      frenteInit = 0, punhoInit = 0, retrovisorEsquerdoInit = 1, retrovisorDireitoInit = 1, roncoInit = 0;

  // Simulation tuning (the rest keeps the simulation's defaults).
  float bikePower = 120, shiftPower = 150;
  float maxSteerAngle = 30, maxTurn = 1.5f, maxWheelie = 40;
  float veloRecuperarGrau = 12, veloGastarGrau = 30;
  float LimitForwardSpeed = 220;
  float springs = 35000, dampers = 4000;
  float suspensionDistance = 0.2f;
  // Wheels of 50 kg and tyres of twice the base grip: with the simulation's default
  // 1000 kg wheels each wheel's spin inertia (m r^2 / 2, about 45 kg m^2) outweighs the
  // motorbike and it barely gathers speed; this pair reaches about 100 km/h in 6 s.
  float wheelWeight = 50;
  float stiffness = 2;
};

// The four templates, in motorbike-number order.
const std::vector<MotoSpec>& MotoSpecs();

}  // namespace content::motos
