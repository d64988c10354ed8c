#include "content/motos/MotoSpecs.h"

namespace content::motos {

const std::vector<MotoSpec>& MotoSpecs() {
  static const std::vector<MotoSpec> specs = [] {
    std::vector<MotoSpec> v;

    // A sport bike: full fairing with a wing, swappable tail whose first variant has no
    // rear indicators.
    MotoSpec s;
    s.name = "Esportiva";
    s.idMoto = 0;
    s.estilo = Estilo::Esportiva;
    s.wheelBase = 1.40f;
    s.seatHeight = 0.83f;
    s.barHeight = 0.90f;
    s.barHalfWidth = 0.33f;
    s.mass = 185;
    s.modelColor = eng::Color::FromBytes(200, 30, 30);
    s.removeAsa = true;
    s.asaInit = 1;
    s.removeRabeta = true;
    s.rabetaRemoverPiscas = true;
    s.rabetaInit = 1;
    s.bikePower = 125;
    s.shiftPower = 160;
    s.LimitForwardSpeed = 240;
    v.push_back(s);

    // A naked roadster: swappable front piece (variant 0 is the bare headlight-less
    // front and also drops the front indicators), luggage rack.
    MotoSpec n;
    n.name = "Naked";
    n.idMoto = 1;
    n.estilo = Estilo::Naked;
    n.wheelBase = 1.44f;
    n.seatHeight = 0.81f;
    n.barHeight = 1.02f;
    n.barHalfWidth = 0.38f;
    n.mass = 180;
    n.modelColor = eng::Color::FromBytes(30, 30, 34);
    n.removeFrente = true;
    n.frenteRemoverPiscas = true;
    n.frenteInit = 1;
    n.removeBagageiro = true;
    n.bikePower = 120;
    v.push_back(n);

    // A dirt bike: big thin wheels, long travel, high bars.
    MotoSpec t;
    t.name = "Trilha";
    t.idMoto = 2;
    t.estilo = Estilo::Trilha;
    t.wheelBase = 1.48f;
    t.radiusFront = 0.36f;
    t.radiusBack = 0.34f;
    t.tyreWidth = 0.12f;
    t.seatHeight = 0.92f;
    t.barHeight = 1.12f;
    t.barHalfWidth = 0.40f;
    t.mass = 130;
    t.modelColor = eng::Color::FromBytes(240, 140, 20);
    t.removeRabeta = true;
    t.rabetaInit = 0;
    t.removeBagageiro = true;
    t.maxSteerAngle = 34;
    t.maxWheelie = 50;
    t.veloRecuperarGrau = 16;
    t.veloGastarGrau = 24;
    t.bikePower = 110;
    t.shiftPower = 150;
    t.LimitForwardSpeed = 170;
    t.suspensionDistance = 0.25f;
    t.springs = 30000;
    t.dampers = 3500;
    v.push_back(t);

    // A classic: round headlight in a swappable front (variant 0 drops only the
    // headlight), chrome, luggage rack.
    MotoSpec c;
    c.name = "Classica";
    c.idMoto = 3;
    c.estilo = Estilo::Classica;
    c.wheelBase = 1.46f;
    c.radiusFront = 0.32f;
    c.radiusBack = 0.32f;
    c.tyreWidth = 0.14f;
    c.seatHeight = 0.78f;
    c.barHeight = 1.04f;
    c.barHalfWidth = 0.40f;
    c.mass = 200;
    c.modelColor = eng::Color::FromBytes(20, 60, 120);
    c.removeFrente = true;
    c.frenteRemoverPiscas = false;
    c.frenteInit = 1;
    c.removeBagageiro = true;
    c.bagageiroInit = 1;
    c.bikePower = 115;
    c.maxTurn = 1.3f;
    c.LimitForwardSpeed = 190;
    v.push_back(c);
    return v;
  }();
  return specs;
}

}  // namespace content::motos
