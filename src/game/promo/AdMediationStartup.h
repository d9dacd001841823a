#pragma once
#include "platform/core/Component.h"

namespace od {

// Initialises the shared ad-mediation service when its scene starts. One in the first scene is
// enough; further ones do nothing.
class AdMediationStartup final : public Component {
  OD_COMPONENT(AdMediationStartup)
 public:
  void start() override;
};

}  // namespace od
