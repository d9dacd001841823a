/*
 * Each frame adds a force along the offset to the magnet point, but only while that offset is
 * shorter than the reach.
 */
#include "game/machines/Mixture.h"

#include "game/machines/LimitedJointStep.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/core/Time.h"

namespace od {

namespace {
void show(const Ref<GameObject>& go, bool on) {
  if (go) go->setActive(on);
}
}  // namespace

// The editable fields and the three button handlers are registered by name; angle and vec are left
// out because the code sets them itself.
void Mixture::reflect(Reflector& r) {
  r.field("speed", speed);
  r.field("body", body);
  r.field("body2", body2);
  r.field("body3", body3);
  r.field("onbtn", onbtn);
  r.field("offbtn", offbtn);
  r.field("unloadbtn", unloadbtn);
  r.field("particle", particle);
  r.field("minBody", minBody);
  r.field("maxBody", maxBody);
  r.field("unload", unload);
  r.field("on", on);
  r.field("StateBody", StateBody);
  r.method("On", this, &Mixture::On);
  r.method("off", this, &Mixture::off);
  r.method("Unload", this, &Mixture::Unload);
}

// The stream starts with no particles, so its size is built up purely by the chute steps in
// fixedUpdate().
void Mixture::start() {
  vec = {0.f, 0.f, 0.4f};
  if (particle) particle->maxParticles = 0;
}

void Mixture::update() {
  // Scaled by the frame time, so the drum's rate does not depend on the frame rate.
  if (on && body2) body2->transform().rotate({1, 0, 0}, speed * Env::time().deltaTime());
}

void Mixture::fixedUpdate() {
  using J = LimitedJointStep;
  StateBody = J::sample("Mixture");
  if (!body) return;
  if (StateBody == 1) {
    // The stream grows only on steps where the chute really moved; held at its limit, it keeps the
    // size it has reached.
    if (J::step(body->transform(), J::Z, minBody, maxBody, vec, -1, angle) == J::Result::Moved &&
        particle) {
      particle->setEmission(true);
      if (particle->maxParticles <= 100) ++particle->maxParticles;
    }
  } else if (StateBody == 0) {
    if (J::step(body->transform(), J::Z, minBody, maxBody, vec, 1, angle) == J::Result::Moved &&
        particle) {
      particle->setEmission(false);
      // Shrinks by one per moved step and stops at 0, so a short tilt back leaves part of the
      // count for the next unloading.
      if (particle->maxParticles > 0) --particle->maxParticles;
    }
  }
}

void Mixture::On() {
  show(offbtn, true);
  show(onbtn, false);
  // Without an arm there is no tween to wait for, so neither the drum nor the unload button is
  // switched on here.
  if (!body3) return;
  Transform& arm = body3->transform();
  Env::tweens().moveLocal(arm, {0.05f, 1.52f, -0.37f}, 1.f);
  // The callback runs when the one-second turn ends, so it holds a Ref and tests it before
  // touching the mixer.
  Ref<Mixture> self(this);
  Env::tweens().rotateLocal(arm, {0.f, 90.f, 7.f}, 1.f).onComplete([self] {
    if (!self) return;
    // Set on completion, so the drum starts only once the arm has swung out.
    self->on = true;
    show(self->unloadbtn, true);
  });
}

void Mixture::off() {
  StateBody = 0;
  // The drum stops at once, while the arm still takes a second to fold in.
  on = false;
  if (body3) {
    Transform& arm = body3->transform();
    Env::tweens().rotateLocal(arm, {0.f, 90.f, 90.f}, 1.f);
    Env::tweens().moveLocal(arm, {0.05f, 0.8f, -1.2f}, 1.f);
  }
  show(onbtn, true);
  show(offbtn, false);
  show(unloadbtn, false);
}

void Mixture::Unload() {
  StateBody = StateBody == 0 ? 1 : 0;
}

}  // namespace od
