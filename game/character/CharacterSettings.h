#pragma once
// Tuning records of the on-foot character, stored with the player template. Speeds in
// units (metres) per second, rates per second, angles in degrees.
namespace OstrikCharacter {

struct MovementSettings {
  float Acceleration = 25;       // horizontal speed gained per second while there is input
  float Decceleration = 25;      // horizontal speed lost per second without input
  float MaxHorizontalSpeed = 8;  // at full input
  float JumpSpeed = 10;          // upward speed a jump gives
  float JumpAbortSpeed = 10;     // extra downward rate while rising without the jump held
};

struct GravitySettings {
  float Gravity = 20;         // downward rate while airborne
  float GroundedGravity = 5;  // constant downward speed while grounded
  float MaxFallSpeed = 40;
};

struct RotationSettings {
  float MinPitchAngle = -45;
  float MaxPitchAngle = 75;
  // Setting either flag through its property sets the other to the opposite value.
  bool UseControlRotation() const { return _useControlRotation; }
  void SetUseControlRotation(bool v) {
    _useControlRotation = v;
    _orientRotationToMovement = !v;
  }
  bool OrientRotationToMovement() const { return _orientRotationToMovement; }
  void SetOrientRotationToMovement(bool v) {
    _orientRotationToMovement = v;
    _useControlRotation = !v;
  }
  float MinRotationSpeed = 600;   // turn rate at full speed
  float MaxRotationSpeed = 1200;  // turn rate when starting from rest

  bool _useControlRotation = false;        // face the control yaw
  bool _orientRotationToMovement = true;   // face the direction of motion
};

}  // namespace OstrikCharacter
