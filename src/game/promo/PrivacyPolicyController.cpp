#include "game/promo/PrivacyPolicyController.h"

#include "platform/AdMediation.h"
#include "platform/Env.h"
#include "platform/KeyValueStore.h"
#include "platform/OperatingSystem.h"

namespace od {

void PrivacyPolicyController::Start() {
  if (Env::store().GetInt(kAgreedKey, 0) == 1) gameObject().SetActive(false);
}

void PrivacyPolicyController::OnClickContinueButton() {
  Env::ads().SetConsent(true);
  Env::store().SetInt(kAgreedKey, 1);
  // Saved at once: the agreement must survive the app being killed right after the tap.
  Env::store().Flush();
  gameObject().SetActive(false);
}

void PrivacyPolicyController::OnClickQuitButton() {
  Env::os().Quit();
}

void PrivacyPolicyController::OnClickPrivayButton() {
  // A refused address is logged by OpenURL; the dialog stays either way.
  Env::os().OpenURL(PrivacyPolicyLink);
}

}  // namespace od
