#pragma once
#include <string>

#include "platform/engine/ScenarioStep.h"

namespace od {

class Scenario;

// The scenario steps that play the game through its real controls, for walkthroughs that prove a
// level can be finished: walk_to and drive_to steer with the movement input along a navigation
// path, press and hold work on-screen controls through the pointer as a finger would, and
// wait_until lets the game run until something holds. Their kinds stand in ScenarioSteps'
// table; the README's scenario table documents them.
class AutoplaySteps {
 public:
  static ScenarioStep::Action walkTo(ScenarioStep& step);
  static ScenarioStep::Action driveTo(ScenarioStep& step);
  static ScenarioStep::Action press(ScenarioStep& step);
  static ScenarioStep::Action hold(ScenarioStep& step);
  static ScenarioStep::Action waitUntil(ScenarioStep& step);

  static constexpr double kDefaultTimeout = 60.0;  // s a step may take unless it says
  static constexpr float kDefaultReach = 1.f;      // m from the goal's position that is there

  // One frame of a step that runs until something holds, its time added to `elapsed` (game time,
  // or real time while the time scale is 0, as a wait counts). False, with `why` set, when no
  // frame may run any more (the frame limit, or the game quit).
  static bool frame(Scenario& run, double& elapsed, std::string& why);
  // Seconds as a message shows them: "30", "2.5".
  static std::string seconds(double s);
};

}  // namespace od
