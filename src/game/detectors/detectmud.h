#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace od {

// A mud pit: a body tagged "Flesh" that falls in splashes all five effects and is taken out of
// play (switched off), so the enemies-left counter no longer counts it. Others are ignored.
class detectmud final : public Component {
  OD_COMPONENT(detectmud)
 public:
  Ref<ParticleSystem> p, p2, p3, p4, p5;

  void onTriggerEnter(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("p", p);
    r.field("p2", p2);
    r.field("p3", p3);
    r.field("p4", p4);
    r.field("p5", p5);
  }
};

}  // namespace od
