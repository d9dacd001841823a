/*
 * Filters trigger events by tag and updates the counts before raising the event, so listeners read
 * the new numbers.
 */
#include "platform/physics/TriggerRelay.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace od {

bool TriggerRelay::matches(const Collider& other) const {
  if (filterTag.empty() || other.compareTag(filterTag)) return true;
  const Rigidbody* body = other.attachedRigidbody();
  return body && body->compareTag(filterTag);
}

void TriggerRelay::onTriggerEnter(Collider& other) {
  if (!matches(other)) return;
  ++inside;
  ++entries;
  onEnter.invoke();
}

void TriggerRelay::onTriggerExit(Collider& other) {
  if (!matches(other)) return;
  // An exit with no counted entry, as after onDisable() zeroed the count, must not take it below
  // 0.
  if (inside > 0) --inside;
  onExit.invoke();
}

}  // namespace od
