#include "game/sound/TrelkToSNV_Mobile.h"

#include "game/sound/BikeFeed.h"
#include "game/sound/Sonavel_mobile.h"

void TrelkToSNV_Mobile::Start() { enginesound::ConnectBridge<Sonavel_mobile>(*this, "mobile synthesiser"); }

void TrelkToSNV_Mobile::Update() {
  // The shift flag is the simulation's wheelie flag, every frame: it never sticks.
  if (!enginesound::FeedFromBike(*this)) return;
  // The gas flag follows the throttle directly (this synthesiser has no off-throttle
  // layers to hold through a gear change).
  const BikeControl& b = *bikeControl;
  enginesound::FollowThrottle(engineSound->gasPedalPressing, b, enginesound::ThrottleAxis(*this, b), inputThreshold);
}

void Trelk_Camera_SNV::Start() {
  if (eng::Transform* root = transform().root()) bikeControl = root->gameObject().GetComponent<BikeControl>();
}
