#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/VehicleController.h"

namespace od {

// The crane on a truck, worked only while the player drives that truck (its vehicle
// controller's control flag): slewing body (local Y) and boom (local X) by the limited joint
// step from "bodycontroll" and "LBowRotation", and a two-section telescopic boom from "ArmEx"
// (-1 runs arm3 out first, then arm2; +1 brings arm2 in first, then arm3). It pays its rope out
// for the first second of the scene.
class MobileCrane final : public Component {
  OD_COMPONENT(MobileCrane)
 public:
  Ref<GameObject> body;                // local Y
  Ref<GameObject> lBow;                // local X
  Ref<GameObject> arm2, arm3;          // telescopic sections, along their local Z
  float minBody = 0.f, maxBody = 0.f;  // degrees
  float minLBow = 0.f, maxLBow = 0.f;  // degrees
  float maxArmEx = 0.f;  // the retracted end: a section retracts while its local Z is above it
  float minArmEx = 0.f;  // the extended end: a section extends while its local Z is below it
  Ref<GameObject> Rope;  // carries the RopeController
  int StateBody = 0, StateLBow = 0, StateRope = 0, StateArm = 0;  // StateRope is never written
  float maxrod = 0.f, minrod = 0.f, currentsize = 0.f;            // held; not read
  AudioClip bodyClip;                                             // held; nothing is played
  Ref<AudioSource> audBody;

 private:
  float angle = 0.f;
  [[maybe_unused]] float yAxis = 0.f;
  [[maybe_unused]] glm::vec3 rodsize{0.f};
  [[maybe_unused]] Ref<GameObject> controls;

 public:
  // Held; the axes are read by the fixed names "bodycontroll", "LBowRotation" and "ArmEx".
  std::string bodycontroll, LBowRotation, ropecontroll, ArmEx;
  float RopeExtensionSpeed = 0.f, RopeShortenSpeed = 0.f;  // not read
  glm::vec3 speedY{0.f, 0.4f, 0.f};                        // degrees per physics step of the body
  glm::vec3 speedX{0.4f, 0.f, 0.f};                        // degrees per physics step of the boom
  glm::vec3 armspeed{0.f, 0.f, 0.01f};                     // m per physics step of a section

 private:
  [[maybe_unused]] float m_fRopeExtension = 0.f;
  Ref<VehicleController> control;

 public:
  void reflect(Reflector& r) override;
  void start() override;
  void fixedUpdate() override;

 private:
  Routine stopPayingOut();
};

}  // namespace od
