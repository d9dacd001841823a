#pragma once
#include "game/world/LevelFilter.h"

namespace od {

// A level filter. Shown from level 6 on.
class terronof2 final : public LevelFilter {
  OD_COMPONENT(terronof2)
 public:
  bool keeps(int level) const override { return level >= 6; }
};

}  // namespace od
