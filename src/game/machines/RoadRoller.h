#pragma once
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The road roller's frame follows its wheel's heading: every physics step `roller` turns part of
// the way towards `other` (the step time as the factor), and `other` takes the y part of the
// wheel's rotation.
class RoadRoller final : public Component {
  OD_COMPONENT(RoadRoller)
 public:
  Ref<GameObject> wheel;
  Ref<GameObject> roller;
  Ref<GameObject> other;

 private:
  [[maybe_unused]] glm::quat vec{1.f, 0.f, 0.f, 0.f};

 public:
  void reflect(Reflector& r) override;
  void fixedUpdate() override;
};

}  // namespace od
