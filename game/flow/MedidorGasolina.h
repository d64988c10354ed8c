#pragma once
// The colour of a fuel gauge: red at or below the reserve, else green. The pump panel
// and the car's two gauges share it.
#include "engine/ui/Image.h"

namespace medidor_gasolina {

inline constexpr float kReserva = 0.3f;  // fill amount at or below which the gauge is red

inline eng::Color CorDoMedidor(float fillAmount) {
  return fillAmount <= kReserva ? eng::Color(1, 0, 0, 1) : eng::Color(0, 1, 0, 1);
}

inline void Colorir(eng::ui::Image& gauge) { gauge.color = CorDoMedidor(gauge.fillAmount); }

}  // namespace medidor_gasolina
