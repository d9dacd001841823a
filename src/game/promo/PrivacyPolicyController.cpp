#include "game/promo/PrivacyPolicyController.h"

#include "platform/core/Env.h"
#include "platform/core/KeyValueStore.h"
#include "platform/services/AdMediation.h"
#include "platform/services/OperatingSystem.h"

namespace od {

void PrivacyPolicyController::start() {
  if (Env::store().getInt(kAgreedKey, 0) == 1) gameObject().setActive(false);
}

void PrivacyPolicyController::OnClickContinueButton() {
  Env::ads().setConsent(true);
  Env::store().setInt(kAgreedKey, 1);
  // Saved at once: the agreement must survive the app being killed right after the tap.
  Env::store().flush();
  gameObject().setActive(false);
}

void PrivacyPolicyController::OnClickQuitButton() {
  Env::os().quit();
}

void PrivacyPolicyController::OnClickPrivayButton() {
  // A refused address is logged by OpenURL; the dialog stays either way.
  Env::os().openURL(PrivacyPolicyLink);
}

}  // namespace od
