#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace od {

// A UI label that stands over a point of the world, as a sign does: every frame after the
// cameras have moved it puts its RectTransform (anchored at the canvas's bottom-left corner)
// where `anchor` plus `offset` shows through its camera, and shows `panel` only while that
// camera is on and the point is in front of it and within `range`. Without a camera of its own
// it goes with the main camera; a label meant for one view (the officer's, a car's) names it,
// so a cutscene's camera does not pick it up.
class WorldLabel final : public Component {
  OD_COMPONENT(WorldLabel)
 public:
  Ref<GameObject> anchor;        // the world object the label belongs to
  glm::vec3 offset{0, 2.5f, 0};  // units above (or beside) the anchor, world axes
  float range = 22.f;            // units from the camera beyond which the label hides
  Ref<GameObject> panel;         // what is shown and hidden (the label's own child)
  Ref<Camera> camera;            // the view it belongs to; empty: the main camera
  bool visible = false;          // read-out: shown in the last frame

  bool shown() const { return visible; }

  void lateUpdate() override;
  void reflect(Reflector& r) override {
    r.field("anchor", anchor);
    r.field("offset", offset);
    r.field("range", range);
    r.field("panel", panel);
    r.field("camera", camera);
    r.field("visible", visible);
  }

 private:
  void show(bool on);
};

}  // namespace od
