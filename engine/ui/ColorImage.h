#pragma once
// A preview: the graphic on this object takes the picker's colour on every change.
#include "engine/ui/ColorPickerBase.h"

namespace eng::ui {

class Graphic;

class ColorImage : public Component {
 public:
  Ref<ColorPickerBase> picker;
  Ref<Graphic> graphic;  // the graphic on this object when unset

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
};

}  // namespace eng::ui
