/*
 * Hands the picture's three settings to a Reflector under fixed names.
 */
#include "platform/ui/Image.h"

namespace od {

void Image::reflect(Reflector& r) {
  r.field("sprite", sprite);
  r.field("color", color);
  r.field("raycastTarget", raycastTarget);
}

}  // namespace od
