#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The second mobile crane build: a slewing body (local Y, the axis sense reversed: +1 turns
// towards minBody), a boom rod that grows and shrinks by its local Y scale between minrod and
// maxrod, and a rope object kept at `position`. The three axes are named per scene.
class MobileCran final : public Component {
  OD_COMPONENT(MobileCran)
 public:
  Ref<GameObject> body;
  Ref<GameObject> lBow;                                              // not moved
  float minBody = 0.f, maxBody = 0.f, minLBow = 0.f, maxLBow = 0.f;  // degrees
  int StateBody = 0, StateLBow = 0, StateRope = 0;
  Ref<GameObject> cranRod;           // scaled on its local Y
  Ref<GameObject> rope;              // follows `position`
  float maxrod = 0.f, minrod = 0.f;  // limits of the rod's local Y scale
  float currentsize = 0.f;           // the rod scale last read
  Ref<GameObject> position;
  AudioClip bodyClip;  // held; nothing is played
  Ref<AudioSource> audBody;

 private:
  float angle = 0.f;
  [[maybe_unused]] float yAxis = 0.f;
  glm::vec3 rodsize{0.f};
  Ref<GameObject> controls;  // the crane's control panel; nothing assigns it

 public:
  std::string bodycontroll, RopeTrollycontroll, ropecontroll;  // axis names
  float RopeExtensionSpeed = 0.f, RopeShortenSpeed = 0.f;

 private:
  float m_fRopeExtension = 0.f;

 public:
  void reflect(Reflector& r) override;
  void start() override;
  void fixedUpdate() override;

  float ropeExtension() const { return m_fRopeExtension; }
  glm::vec3 rodStartScale() const { return rodsize; }
};

}  // namespace od
