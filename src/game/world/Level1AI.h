#pragma once
#include "platform/core/Component.h"

namespace od {

// Counts felled trees for the tree-cutting level: 3 s after the third one the level is
// complete. Later trees start nothing.
class Level1AI final : public Component {
  OD_COMPONENT(Level1AI)
 public:
  int count = 0;  // trees felled so far

  // One felled tree (the tree-cutting detector calls it).
  void treeCounter();

  void reflect(Reflector& r) override {
    r.field("count", count);
    r.method("treeCounter", this, &Level1AI::treeCounter);
  }

 private:
  Routine completeSoon();
};

}  // namespace od
