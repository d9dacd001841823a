/*
 * UnloadLoader() flips a command that fixedUpdate() turns into one joint step of the body per
 * physics step. The tailgate and the sand settings change only on steps that move the body, so
 * they hold still whenever it does.
 */
#include "game/machines/Loader.h"

#include "game/machines/LimitedJointStep.h"

namespace od {

void Loader::reflect(Reflector& r) {
  r.field("trailer", trailer);
  r.field("trailerDoor", trailerDoor);
  r.field("sandParticles", sandParticles);
  r.field("maxparticles", maxparticles);
  r.field("maxfriction", maxfriction);
  r.field("minBody", minBody);
  r.field("maxBody", maxBody);
  r.field("angle", angle);
  r.field("StateBody", StateBody);
  r.field("body", body);
  r.field("door", door);
  r.method("UnloadLoader", this, &Loader::UnloadLoader);
}

void Loader::start() {
  vec = {0.f, 0.f, 0.4f};
  StateBody = 0;
}

void Loader::UnloadLoader() {
  StateBody = StateBody == 1 ? 0 : 1;
}

void Loader::fixedUpdate() {
  using J = LimitedJointStep;
  if (!body) return;
  // Tipping is the joint step's -1, lowering its +1.
  const int command = StateBody == 1 ? -1 : (StateBody == 0 ? 1 : 0);
  if (J::step(body->transform(), J::Z, minBody, maxBody, vec, command, angle) != J::Result::Moved)
    return;
  if (door) {
    Transform& t = door->transform();
    // Twice vec with the command's sign, so the door turns 0.8 degrees about Z for each step the
    // body moves.
    t.setLocalEulerAngles(t.localEulerAngles() + static_cast<float>(command) * 2.f * vec);
  }
  if (angle < 0.f && sandParticles) {
    // With minBody -60 and angle -30 the fraction is 0.5, so 1000 maxparticles give 500. The test
    // keeps a zero limit out of the division.
    percentage = minBody != 0.f ? angle / minBody : 0.f;
    const int count = static_cast<int>(percentage * static_cast<float>(maxparticles));
    sandParticles->maxParticles = count;
    sandParticles->gameObject().setActive(count > 50);
  }
}

}  // namespace od
