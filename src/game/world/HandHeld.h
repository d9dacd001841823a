#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// A prop held in someone's hands (an item taken from a shelf, a chair being carried): while its
// object is on it goes where the carrier goes, `offset` ahead of and above the carrier's feet in
// the carrier's own axes, turned with him. A task switches it on when he picks the thing up and
// off when he puts it down; it lives apart from the carrier in the scene, so a level's prop needs
// no place in the player's own tree.
class HandHeld final : public Component {
  OD_COMPONENT(HandHeld)
 public:
  Ref<GameObject> carrier;             // who holds it; none: it stays where it is
  glm::vec3 offset{0.f, 1.1f, 0.45f};  // units, in the carrier's axes (x right, y up, z ahead)
  glm::vec3 turn{0.f};                 // degrees, its own turn against the carrier's

  // In the hands from the frame it is switched on, not a frame later.
  void onEnable() override { follow(); }
  // After every Update, so it follows the carrier's move of this frame.
  void lateUpdate() override { follow(); }
  void reflect(Reflector& r) override {
    r.field("carrier", carrier);
    r.field("offset", offset);
    r.field("turn", turn);
  }

 private:
  void follow();
};

}  // namespace od
