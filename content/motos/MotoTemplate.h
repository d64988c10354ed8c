#pragma once
// The motorbike templates "Motos/<name>": procedural models with the motorbike model,
// the simulation and a rigid body on the root, every swappable part as a parent with
// its variants as children, the paintable materials, the lights, indicators, mirrors
// with their camera, the rider's anchors and the camera anchors.
//
// Hierarchy of a template (root at ground level between the wheels, +z forward):
//   <name>                      Rigidbody, Moto, BikeControl
//     ColisorMoto               the body's box collider (its layer is switched by the game)
//     ParachoqueMoto            massless boxes over the tyres past the body (out of walls)
//     MainBody                  leans and pitches; origin on the ground under the rear axle
//       Corpo                   body renderer: "CorMoto", "Plastico", "Banco", "Cromado"
//       Guidao                  handlebar (steers): grips, mirrors, mirror camera,
//                               headlight, front indicators, front piece, mudguard,
//         EixoFrente/RodaFrente front axle (suspension) and the spun front-wheel variants
//       EixoTras/RodaTras       rear axle and the spun rear-wheel variants
//       Asas, Escapamentos, Bagageiros, Rabetas, PiscasTraseiro, LuzFreio
//       PosPlayerDentro, CamPrimeiraPessoa, CamDeLado, the eight limb anchors
//     Roncos                    engine-sound variants (one child each)
//     Pos_Player_Fora            outside mounting point, with a trigger of that name
//     FocoCamera, Hiter
#include <string>

#include "content/motos/MotoSpecs.h"
#include "engine/core/World.h"

namespace content::motos {

// Resource path of a template: "Motos/" followed by its name.
std::string MotoPath(const MotoSpec& spec);

// Builds one template into the world (the engine's resource factory calls it inside a
// build scope, so Awake sees every field in place).
eng::GameObject* BuildMoto(eng::World& world, const MotoSpec& spec);

// The template names in motorbike-number order (the spawner's `nomeMotos`).
std::vector<std::string> MotoNames();

// The skid smoke every motorbike makes at a wheel that skids or rolls on a loose
// surface: a particle system, its emission off until the motorbike switches it on.
inline constexpr const char* kFumacaPneuPath = "Particulas/FumacaPneu";
eng::GameObject* BuildFumacaPneu(eng::World& world);

// Registers "Motos/<name>" for every spec, and the skid smoke.
void RegisterMotos();

}  // namespace content::motos
