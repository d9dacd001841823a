#pragma once
#include "game/world/LevelFilter.h"

namespace od {

// A level filter. Traffic and props left out of two levels: hidden in level `a` or `b`.
class traficoff final : public LevelFilter {
  OD_COMPONENT(traficoff)
 public:
  int a = 0;  // level number
  int b = 0;  // level number

  bool keeps(int level) const override { return level != a && level != b; }
  void reflect(Reflector& r) override {
    r.field("a", a);
    r.field("b", b);
  }
};

}  // namespace od
