#pragma once
#include <string_view>
#include <vector>

#include "platform/engine/ScenarioStep.h"

namespace od {

// Every kind of scenario step, in one table: the name that marks a step, and the parser that
// checks its values and returns what it does. A new kind is one entry here plus its function in
// ScenarioSteps.cpp, and a row in the README's scenario table (a test holds the two together).
class ScenarioSteps {
 public:
  static const std::vector<ScenarioStep::Kind>& kinds();
  static const ScenarioStep::Kind* find(std::string_view name);

  // The most game time one wait may ask for, and the most frames one step may run.
  static constexpr double kMaxWaitSeconds = 86400.0;
  static constexpr long kMaxFrames = 10'000'000;
};

}  // namespace od
