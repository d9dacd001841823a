/*
 * Reads two sliders each frame and moves the trolley and the arm at fixed rates while a slider is
 * off 0.5. Positions and angles are read back from the transforms each time, so no state is kept
 * here. Reset() stops both motions through the sliders themselves.
 */
#include "game/machines/CraneControll.h"

#include "platform/core/Env.h"
#include "platform/core/Time.h"

namespace od {

void CraneControll::reflect(Reflector& r) {
  r.field("rotateArm", rotateArm);
  r.field("extenderArm", extenderArm);
  r.field("speedRote", speedRote);
  r.field("speedMove", speedMove);
  r.field("rotateSlider", rotateSlider);
  r.field("extendSlider", extendSlider);
  r.method("Reset", this, &CraneControll::Reset);
}

void CraneControll::update() {
  const float dt = Env::time().smoothDeltaTime();
  if (extenderArm && extendSlider) {
    Transform& t = extenderArm->transform();
    glm::vec3 p = t.localPosition();
    // The range test comes before the move, so at 5 m/s and a 0.02 s frame a trolley at 55 ends at
    // 55.1. Retraction accepts up to 56 so that it can come back from there.
    const float e = extendSlider->value();
    // Extending also starts from below 3, so a retraction that ends just short of 3 does not
    // leave the trolley where neither direction moves it.
    if (e > 0.5f && p.z <= 55.f)
      p.z += speedMove * dt;
    else if (e < 0.5f && p.z >= 3.f && p.z <= 56.f)
      p.z -= speedMove * dt;
    t.setLocalPosition(p);
  }
  if (rotateArm && rotateSlider) {
    Transform& t = rotateArm->transform();
    glm::vec3 euler = t.localEulerAngles();
    const float s = rotateSlider->value();
    // The angle is read afresh each frame, and angles read back run from 0 up to 360, so turning
    // below 0 continues from just under 360 and the slewing has no end stop.
    if (s > 0.5f && euler.y >= 0.f)
      euler.y -= speedRote * dt;
    else if (s < 0.5f && euler.y < 360.f)
      euler.y += speedRote * dt;
    else
      return;
    t.setLocalEulerAngles(euler);
  }
}

void CraneControll::Reset() {
  // At exactly 0.5 both strict comparisons in update() fail, so neither part moves.
  if (rotateSlider) rotateSlider->value(0.5f);
  if (extendSlider) extendSlider->value(0.5f);
}

}  // namespace od
