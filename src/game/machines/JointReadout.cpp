/*
 * Reads one component of a joint's transform after the frame's updates, rounds it and prints it
 * behind the label.
 */
#include "game/machines/JointReadout.h"

#include <cmath>
#include <cstdio>

#include "game/machines/LimitedJointStep.h"

namespace od {

void JointReadout::lateUpdate() {
  // Component indexes a three-part vector, so values outside 0 to 2 must stop here.
  if (!joint || component < 0 || component > 2) return;
  const Transform& t = joint->transform();
  float v = 0.f;
  if (measure == Travel)
    v = t.localPosition()[component];
  else if (measure == Stretch)
    v = t.localScale()[component];
  else
    v = LimitedJointStep::normalize(t.localEulerAngles()[component]);
  // For example 12.34 becomes 123.4, then 123, then 12.3. The value is stored even when there is
  // no text to show it.
  value = std::round(v * 10.f) / 10.f;
  if (value == 0.f) value = 0.f;  // no "-0.0"
  if (!text) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, measure == Angle ? " %.1f deg" : " %.1f", value);
  text->text = label + buf;
}

}  // namespace od
