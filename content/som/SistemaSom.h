#pragma once
// A sound system in the city: the music source "NativeMusicPicker" (the object a music
// picker would hand the player's track to; here it plays the synthesised loop of
// Musica()) and two speaker cabinets whose cones pump with the music's low bands.
//
//   SistemaSom                 the stand, origin on the ground, facing +z
//     NativeMusicPicker        AudioSource: looping music, 3D, heard to about 60 m
//     CaixaEsquerda, CaixaDireita
//       Cone                   AudioSourceGetSpectrumDataExample: moves along its local y
//       Tweeter
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace content {
struct CityInfo;
}

namespace content::som {

// Builds the stand at `position`, facing `facing`, into the scene being built.
eng::GameObject* BuildSistemaSom(eng::World& w, const eng::Vec3& position, const eng::Quat& facing);

// The city's sound system, on the forecourt of the fuel station.
void BuildSistemaSomCidade(eng::World& w, const CityInfo& city);

}  // namespace content::som
