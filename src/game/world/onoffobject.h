#pragma once
#include "game/world/LevelFilter.h"

namespace od {

// A level filter. Shown from level 15 on.
class onoffobject final : public LevelFilter {
  OD_COMPONENT(onoffobject)
 public:
  bool keeps(int level) const override { return level >= 15; }
};

}  // namespace od
