#pragma once
// The motorbike's own chase camera, for scenes without the riding interface (the
// handling bench): it follows `target` from behind at a fixed pitch, pulls in when
// something on `lineOfSightMask` blocks the view, cycles through fixed viewpoints,
// refreshes a small dashboard every frame and offers the touch setters of the
// simulation. Desktop keys: G puts the motorbike back on its wheels (at most once in
// 2 s of scene time), R reloads the scene, E toggles the police lights, C the views.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BikeControl;

class BikeCamera : public eng::Component {
 public:
  // The cached camera, else the first active one found in the loaded scenes.
  static BikeCamera* Instance();

  struct BikeUIClass {
    eng::Ref<eng::ui::Image> tachometerNeedle;
    eng::Ref<eng::ui::Image> barShiftGUI;  // scaled along x by the wheelie power
    eng::Ref<eng::ui::Text> speedText;
    eng::Ref<eng::ui::Text> GearText;
  };

  eng::Ref<eng::GameObject> target;
  float smooth = 0.3f;    // seconds, yaw follow
  float distance = 5;     // metres behind the pivot
  float height = 1;       // pivot height above the target, metres
  float Angle = 20;       // pitch of the chase view, degrees
  std::vector<eng::Ref<eng::GameObject>> cameraSwitchView;  // viewpoints 1..n
  BikeUIClass BikeUI;
  uint32_t lineOfSightMask = 0;  // no layers: the view is never shortened
  float yawVelocity = 0;
  int Switch = 0;  // 0 chase view, k >= 1 viewpoint k
  int marchaAtual = 0;
  float anguloPonteiro = -150;
  float tempoRestBike = 0;  // seconds left of the reset key's cool-down
  eng::Ref<eng::Rigidbody> rigidbodyMoto;
  eng::Ref<BikeControl> bikeControl;
  int policeLightState = 0;

  void Start() override;
  // The camera moves after the frame's animation, so it frames the pose that is drawn.
  void LateUpdate() override;

  // Touch setters.
  void BikeSteer(float v);
  void BikeAccelForward(float v);
  void BikeAccelBack(float v);
  void BikeHandBrake(bool v);
  void BikeShift(bool v);
  void BikeBabalu(bool v);

  void CameraSwitch();
  void RestBike();
  void PoliceLightSwitch();
  void ShowBikeUI();

  static void RegisterOps(eng::OpTable<BikeCamera>& t);

 private:
  void TakeTargetParts();
  float AdjustLineOfSight(const eng::Vec3& origin, const eng::Vec3& direction) const;
};
