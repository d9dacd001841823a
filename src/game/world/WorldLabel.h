#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// A UI label that stands over a point of the world, as a sign does: every frame after the
// cameras have moved it puts its RectTransform (anchored at the canvas's bottom-left corner)
// where `anchor` plus `offset` shows through the main camera, and shows `panel` only while
// that point is in front of the camera and within `range` of it.
class WorldLabel final : public Component {
  OD_COMPONENT(WorldLabel)
 public:
  Ref<GameObject> anchor;        // the world object the label belongs to
  glm::vec3 offset{0, 2.5f, 0};  // units above (or beside) the anchor, world axes
  float range = 22.f;            // units from the camera beyond which the label hides
  Ref<GameObject> panel;         // what is shown and hidden (the label's own child)

  bool shown() const { return shown_; }

  void lateUpdate() override;
  void reflect(Reflector& r) override {
    r.field("anchor", anchor);
    r.field("offset", offset);
    r.field("range", range);
    r.field("panel", panel);
  }

 private:
  void show(bool on);

  bool shown_ = true;
};

}  // namespace od
