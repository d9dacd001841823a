/*
 * Each physics step reads three named axes into the State fields, then places the rope, slews the
 * body, scales the rod and tallies the rope extension, in that order. The slew goes through the
 * shared joint step, while the rod's limits are checked here.
 */
#include "game/machines/MobileCran.h"

#include "game/machines/LimitedJointStep.h"
#include "platform/core/Env.h"
#include "platform/core/Time.h"

namespace od {

void MobileCran::reflect(Reflector& r) {
  r.field("body", body);
  r.field("lBow", lBow);
  r.field("minBody", minBody);
  r.field("maxBody", maxBody);
  r.field("minLBow", minLBow);
  r.field("maxLBow", maxLBow);
  r.field("StateBody", StateBody);
  r.field("StateLBow", StateLBow);
  r.field("StateRope", StateRope);
  r.field("cranRod", cranRod);
  r.field("rope", rope);
  r.field("maxrod", maxrod);
  r.field("minrod", minrod);
  r.field("currentsize", currentsize);
  r.field("position", position);
  r.field("bodyClip", bodyClip);
  r.field("audBody", audBody);
  r.field("bodycontroll", bodycontroll);
  r.field("RopeTrollycontroll", RopeTrollycontroll);
  r.field("ropecontroll", ropecontroll);
  r.field("RopeExtensionSpeed", RopeExtensionSpeed);
  r.field("RopeShortenSpeed", RopeShortenSpeed);
}

void MobileCran::start() {
  // Keeps the rod's scale from before any step changes it, for rodStartScale() to report.
  if (cranRod) rodsize = cranRod->transform().localScale();
}

void MobileCran::fixedUpdate() {
  using J = LimitedJointStep;
  // An inactive rope comes back only with a control panel that is showing; none is ever set,
  // so it stays as the scene left it.
  if (rope && !rope->activeInHierarchy())
    rope->setActive(controls && controls->activeInHierarchy());

  StateBody = J::sample(bodycontroll);
  StateLBow = J::sample(RopeTrollycontroll);
  StateRope = J::sample(ropecontroll);

  // Placed before the body and the rod move, so the rope takes the point's position from before
  // this step's moves.
  if (rope && position) rope->transform().setPosition(position->transform().position());

  // Reversed sense: the body's +1 is the joint step's -1.
  if (body) J::step(body->transform(), J::Y, minBody, maxBody, {0.f, 0.4f, 0.f}, -StateBody, angle);

  if (cranRod) {
    Transform& rod = cranRod->transform();
    glm::vec3 s = rod.localScale();
    // Records the scale before this step's change, so currentsize trails the rod by one step while
    // it moves.
    currentsize = s.y;
    // The limit is tested before the change, so the rod can end up to one step past it: with
    // minrod 1, a scale of 1.02 still shrinks to 0.98.
    if (StateLBow == -1 && s.y > minrod)
      rod.setLocalScale(s - glm::vec3(0.f, 0.04f, 0.f));
    else if (StateLBow == 1 && s.y < maxrod)
      rod.setLocalScale(s + glm::vec3(0.f, 0.04f, 0.f));
  }

  // The extension is only a running total, handed out by ropeExtension(); nothing here moves the
  // rope object by it.
  const float dt = Env::time().deltaTime();
  if (StateRope == -1)
    m_fRopeExtension -= dt * (RopeExtensionSpeed - RopeShortenSpeed);
  else if (StateRope == 1)
    m_fRopeExtension += dt * RopeExtensionSpeed;
}

}  // namespace od
