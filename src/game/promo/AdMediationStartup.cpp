#include "game/promo/AdMediationStartup.h"

#include "platform/AdMediation.h"
#include "platform/Env.h"

namespace od {

void AdMediationStartup::Start() {
  Env::ads().Initialize();
}

}  // namespace od
