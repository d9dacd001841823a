#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// A loading area that counts the objects named `objectName` inside it (names compared
// exactly). An object counted hides its marker (child 0) while it is inside and shows it again
// when it leaves. Other objects change nothing.
class LoadingObjects final : public Component {
  OD_COMPONENT(LoadingObjects)
 public:
  std::string objectName;
  int no = 0;                  // how many are inside
  Ref<GameObject> gameobject;  // the last one that came in

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void reflect(Reflector& r) override {
    r.field("objectName", objectName);
    r.field("no", no);
    r.field("gameobject", gameobject);
  }
};

}  // namespace od
