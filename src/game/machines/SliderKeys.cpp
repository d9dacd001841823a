/*
 * Polls two keys each update and turns a change in what is held into one write to the slider.
 */
#include "game/machines/SliderKeys.h"

#include "platform/core/Env.h"
#include "platform/core/Input.h"

namespace od {

void SliderKeys::update() {
  if (!slider) return;
  const Input& in = Env::input();
  // The positive key wins when both are held; an unnamed key counts as released.
  const int now = (!positiveKey.empty() && in.getKey(positiveKey))   ? 1
                  : (!negativeKey.empty() && in.getKey(negativeKey)) ? -1
                                                                     : 0;
  // Writing only on a change leaves the slider free to be moved by other means in between.
  if (now == held_) return;
  held_ = now;
  if (now > 0)
    slider->value(slider->maxValue);
  else if (now < 0)
    slider->value(slider->minValue);
  else
    slider->value((slider->minValue + slider->maxValue) * 0.5f);
}

}  // namespace od
