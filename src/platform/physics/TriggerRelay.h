#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace od {

// Scene wiring for a trigger volume on the same object: raises `onEnter` and `onExit` as shapes
// whose object, or whose body's object, is tagged `filterTag` (any shape when it is empty) come
// and go, and counts them, so a scene can react to a volume without code of its own.
class TriggerRelay final : public Component {
  OD_COMPONENT(TriggerRelay)
 public:
  std::string filterTag;
  Event onEnter;
  Event onExit;
  int inside = 0;   // matching shapes in the volume now; read only
  int entries = 0;  // matching entries so far; read only

  void reflect(Reflector& r) override {
    r.field("filterTag", filterTag);
    r.field("onEnter", onEnter);
    r.field("onExit", onExit);
    r.field("inside", inside);
    r.field("entries", entries);
  }
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  // A volume switched off hears no more exits: it starts empty when it is back.
  void onDisable() override { inside = 0; }

 private:
  bool matches(const Collider& other) const;
};

}  // namespace od
