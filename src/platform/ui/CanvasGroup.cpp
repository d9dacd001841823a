/*
 * Hands the group's three settings to a Reflector under fixed names.
 */
#include "platform/ui/CanvasGroup.h"

namespace od {

void CanvasGroup::reflect(Reflector& r) {
  r.field("alpha", alpha);
  r.field("interactable", interactable);
  r.field("blocksRaycasts", blocksRaycasts);
}

}  // namespace od
