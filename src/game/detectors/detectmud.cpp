/*
 * Plays whichever splash effects are assigned, then switches the fallen body off; unassigned ones
 * are skipped.
 */
#include "game/detectors/detectmud.h"

#include "platform/physics/Collider.h"

namespace od {

void detectmud::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Flesh")) return;
  for (const Ref<ParticleSystem>* splash : {&p, &p2, &p3, &p4, &p5})
    if (*splash) (*splash)->play();
  other.gameObject().setActive(false);
}

}  // namespace od
