#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// Couples a body that bumps into it: a body tagged `connectedTag` that collides with this one has
// its joint's connected body set to this object's rigid body. Detach() asks for the coupled body
// to be let go; the next frame its joint is removed and it is retagged "Untagged", so it does not
// couple again. A request made while nothing is coupled waits for the next body that couples.
class Connectable final : public Component {
  OD_COMPONENT(Connectable)
 public:
  std::string connectedTag;
  Ref<GameObject> currentConnected;  // the coupled body

 private:
  bool isConnect = false;
  bool isButtonPressed = false;

 public:
  void reflect(Reflector& r) override {
    r.field("connectedTag", connectedTag);
    r.method("Detach", this, &Connectable::Detach);
  }
  void onCollisionEnter(const Collision& c) override;
  void update() override;
  void Detach() { isButtonPressed = true; }

  bool connected() const { return isConnect; }
  bool releaseAsked() const { return isButtonPressed; }
};

}  // namespace od
