#pragma once
#include "platform/core/Component.h"

namespace od {

// What the level filters share: every frame while its object is active, the filter sets the
// object's activity from the current level (Preferences' Level). Once hidden it gets no more
// frame calls, so in effect it decides on its first frame after the object comes on.
class LevelFilter : public Component {
 public:
  // Whether the object stays active in `level`.
  virtual bool keeps(int level) const = 0;

  void update() override;
};

}  // namespace od
