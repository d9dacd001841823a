#pragma once

namespace od {

class GameObject;
class Rigidbody;

// What the machines do to a load's physics when they take it up or set it down. The physics
// world builds a body's shapes, and reads their sizes and trigger flags, only when bodies or
// shapes come and go; these helpers make that happen at once instead of at some later rebuild.
class LoadPhysics {
 public:
  // Takes the load out of the simulation now (its rigid body stops, then is destroyed at the end
  // of the frame). Its shapes join whatever body carries its new parent at the next step.
  static void removeBody(GameObject& load);
  // Has every collider of the load and its children taken up again from where it now stands,
  // with its current trigger flag and under its current parent's body.
  static void refreshColliders(GameObject& load);
  // The load's rigid body, added when missing, with this mass and interpolation on.
  static Rigidbody& ensureBody(GameObject& load, float mass);
};

}  // namespace od
