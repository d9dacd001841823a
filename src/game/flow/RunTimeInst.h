#pragma once
#include <string>

#include "platform/core/Component.h"

namespace od {

// The instruction pop-up. Its object carries the background image; its first child carries
// the label and the AutoType1 that types it. Closed, the image is disabled, the child is off
// and its AutoType1 is disabled; ShowInst opens all three for a number of seconds.
//
// Every call closes the pop-up when its own time is up: a later instruction does not put off
// the close of an earlier one.
class RunTimeInst final : public Component {
  OD_COMPONENT(RunTimeInst)
 public:
  // Shows `Inst` (typed out, and as the briefing's text) and closes the pop-up after `time`
  // seconds of game time; 0 or less closes it on the next frame. Writes the text to the log.
  void ShowInst(const std::string& Inst, int time);
  Routine CLoseMe(int sec);

  static constexpr const char* kLogPrefix = "Instruction: ";
};

}  // namespace od
