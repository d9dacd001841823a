/*
 * Shows the stored level's briefing and switches panel and time scale together, so play resumes
 * only through btnCloseBriefing; awake publishes the instance through which RunTimeInst replaces
 * the text.
 */
#include "game/flow/MissionUI.h"

#include <string>

#include "game/flow/Preferences.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace od {

void MissionUI::awake() {
  instance = this;
}

void MissionUI::start() {
  if (panelMission) panelMission->setActive(true);
  // Level 3 reads entry 2; a level outside the list leaves the label's text as it was.
  int level = Preferences::Instance().Level();
  if (level >= 1 && static_cast<std::size_t>(level) <= missions.size()) {
    if (txtMission) txtMission->text = missions[static_cast<std::size_t>(level - 1)];
  } else {
    Log::write("MissionUI: no briefing text for level " + std::to_string(level));
  }
  Env::time().setTimeScale(0.f);
}

void MissionUI::btnCloseBriefing() {
  if (panelMission) panelMission->setActive(false);
  Env::time().setTimeScale(1.f);
}

void MissionUI::btnOpenBriefing() {
  if (panelMission) panelMission->setActive(true);
  Env::time().setTimeScale(0.f);
}

}  // namespace od
