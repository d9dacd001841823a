/*
 * Runs the conversation as a coroutine started on enable and leaves the ending to the subclass's
 * finish(). onEnable() and onDisable() work as a pair around tookCamera_, so the camera is
 * returned both after a full run and after an early stop.
 */
#include "game/world/TalkingCutscene.h"

#include "platform/core/Scene.h"

namespace od {

void TalkingCutscene::reflect(Reflector& r) {
  r.field("OrigCam", OrigCam);
  r.field("Vehicle", Vehicle);
  r.field("Employee", Employee);
  r.field("Boss", Boss);
  r.field("BossText", BossText);
  r.field("Fader", Fader);
  r.field("Controls", Controls);
  r.field("RuntimeInst", RuntimeInst);
}

void TalkingCutscene::onEnable() {
  if (OrigCam) {
    // Read before the switch-off: a camera that was already off is not counted as taken, and
    // onDisable() leaves it alone.
    tookCamera_ = OrigCam->activeSelf();
    OrigCam->setActive(false);
  }
  if (Vehicle) Vehicle->setActive(false);
  if (hidesControls() && Controls) Controls->setActive(false);
  playing_ = true;
  startCoroutine(talk());
}

void TalkingCutscene::onDisable() {
  playing_ = false;
  // A scene being torn down switches everything off; nothing is handed back then.
  Scene* scene = gameObject().scene();
  if (!tookCamera_ || !scene || !scene->live()) return;
  tookCamera_ = false;
  if (OrigCam && !OrigCam->activeSelf()) OrigCam->setActive(true);
}

Routine TalkingCutscene::talk() {
  if (Employee) Employee->setBool("isTalk", true);
  co_await WaitForSeconds{kEmployeeTalks};
  if (Employee) {
    Employee->setBool("isTalk", false);
    Employee->setBool("isIdle", true);
  }
  if (BossText) BossText->setActive(true);
  if (Boss) Boss->setBool("isTalk", true);
  co_await WaitForSeconds{kBossTalks};
  co_await WaitForSeconds{kPause};
  co_await WaitForSeconds{kLastWait};
  // finish() comes first, while the object is still active; switching the object off then brings
  // on onDisable().
  finish();
  gameObject().setActive(false);
}

}  // namespace od
