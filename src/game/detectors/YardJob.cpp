#include "game/detectors/YardJob.h"

#include "game/detectors/YardJobsMenu.h"
#include "game/flow/Preferences.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace od {

void YardJob::reflect(Reflector& r) {
  r.field("level", level);
  r.field("title", title);
  r.field("task", task);
  r.field("briefing", briefing);
  r.field("briefingTitle", briefingTitle);
  r.field("briefingText", briefingText);
  r.field("nextJob", nextJob);
  r.field("yardScene", yardScene);
  r.method("btnStart", this, &YardJob::btnStart);
  r.method("btnBriefing", this, &YardJob::btnBriefing);
  r.method("btnReplay", this, &YardJob::btnReplay);
  r.method("btnNext", this, &YardJob::btnNext);
  r.method("btnYard", this, &YardJob::btnYard);
}

// Before any start(): the detectors and the game controller read the level when they begin.
void YardJob::awake() {
  if (level < 1) return;
  Preferences& prefs = Preferences::Instance();
  playersLevel_ = prefs.Level();
  setLevel_ = true;
  if (prefs.Level() != level) prefs.Level(level);
}

void YardJob::start() {
  if (briefingTitle) briefingTitle->text = title;
  if (briefingText) briefingText->text = task;
  btnBriefing();
}

// A job is practice: the level the player had chosen is his again once it is left.
void YardJob::onDestroy() {
  if (!setLevel_) return;
  Preferences& prefs = Preferences::Instance();
  if (prefs.Level() != playersLevel_) prefs.Level(playersLevel_);
}

void YardJob::btnStart() {
  if (briefing) briefing->setActive(false);
  Env::time().setTimeScale(1.f);
}

void YardJob::btnBriefing() {
  if (briefing) briefing->setActive(true);
  Env::time().setTimeScale(0.f);
}

void YardJob::btnReplay() {
  leaveFor(Env::scenes().activeSceneName());
}

void YardJob::btnNext() {
  leaveFor(nextJob.empty() ? yardScene : nextJob);
}

void YardJob::btnYard() {
  YardJobsMenu::openOnArrival = true;
  leaveFor(yardScene);
}

void YardJob::leaveFor(const std::string& scene) {
  // A game over holds play; the next scene starts running.
  Env::time().setTimeScale(1.f);
  if (scene.empty()) return;
  Env::scenes().loadScene(scene);
}

}  // namespace od
