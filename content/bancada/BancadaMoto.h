#pragma once
// "BancadaMoto": the handling bench, a developer scene reached only with
// `--scene BancadaMoto`. A motorbike with a seated rider on a flat test ground with
// ramps and cones, ridden with the desktop keys (W/S or the arrows throttle and back,
// A/D steer, Space brakes, Q wheelie, L stoppie) and followed by its own
// chase camera with the small dashboard; G puts it back on its wheels, R restarts
// the bench, E toggles the police lights, C cycles the chase view and two fixed
// viewpoints.

namespace content {

// Registers the scene builder "BancadaMoto".
void RegisterBancadaMoto();

}  // namespace content
