/*
 * Checks each volume callback against the one event number in onTrigger and invokes On_Trigger
 * when the body passes. Staying and leaving share the tag test in counts(), while entry has its
 * own branches because hiding and usefade apply to it alone.
 */
#include "game/world/OnTriggerAndCollision.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace od {

void OnTriggerAndCollision::awake() {
  if (onTrigger < OnEnter || onTrigger > OnExit)
    Log::write("OnTriggerAndCollision on " + gameObject().path() + ": onTrigger " +
               std::to_string(onTrigger) +
               " names no volume event (0 enter, 1 stay, 2 exit); it raises nothing");
}

bool OnTriggerAndCollision::counts(const Collider& other) const {
  return !useTag || other.compareTag(otherTag);
}

void OnTriggerAndCollision::onTriggerEnter(Collider& other) {
  if (onTrigger != OnEnter) return;
  if (hide_otherobect && other.compareTag(otherTag)) {
    // The body goes off before the event is raised, so listeners already find it inactive.
    other.gameObject().setActive(false);
    On_Trigger.invoke();
    if (!useTag) On_Trigger.invoke();
  } else if (!useTag) {
    On_Trigger.invoke();
  } else if (other.compareTag(otherTag) && !usefade) {
    On_Trigger.invoke();
  }
}

void OnTriggerAndCollision::onTriggerStay(Collider& other) {
  if (onTrigger == OnStay && counts(other)) On_Trigger.invoke();
}

void OnTriggerAndCollision::onTriggerExit(Collider& other) {
  if (onTrigger == OnExit && counts(other)) On_Trigger.invoke();
}

}  // namespace od
