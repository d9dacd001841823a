#pragma once
#include "game/world/LevelFilter.h"

namespace od {

// A level filter. Shown in levels 2 to 14.
class objectonoff final : public LevelFilter {
  OD_COMPONENT(objectonoff)
 public:
  bool keeps(int level) const override { return level >= 2 && level <= 14; }
};

}  // namespace od
