#pragma once
#include "game/world/LevelFilter.h"

namespace od {

// A level filter. Shown up to level 6.
class terronof final : public LevelFilter {
  OD_COMPONENT(terronof)
 public:
  bool keeps(int level) const override { return level <= 6; }
};

}  // namespace od
