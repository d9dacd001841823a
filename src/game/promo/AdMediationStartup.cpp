/*
 * Initialises the shared ad service when the component starts.
 */
#include "game/promo/AdMediationStartup.h"

#include "platform/core/Env.h"
#include "platform/services/AdMediation.h"

namespace od {

void AdMediationStartup::start() {
  Env::ads().initialize();
}

}  // namespace od
