#pragma once
#include <string>

#include "platform/core/Component.h"

namespace od {

// The privacy consent dialog: asks once, on the first launch, for agreement to the privacy
// policy. Agreeing also gives the ad consent; once agreed the dialog hides itself at every start.
class PrivacyPolicyController final : public Component {
  OD_COMPONENT(PrivacyPolicyController)
 public:
  // The maker's privacy-policy page, opened in the system's browser.
  std::string PrivacyPolicyLink = "https://www.example.com/onduty/privacy-policy";

  static constexpr const char* kAgreedKey = "PolicyAgreed";

  void start() override;

  void OnClickContinueButton();
  void OnClickQuitButton();
  void OnClickPrivayButton();

  void reflect(Reflector& r) override {
    r.field("PrivacyPolicyLink", PrivacyPolicyLink);
    r.method("OnClickContinueButton", this, &PrivacyPolicyController::OnClickContinueButton);
    r.method("OnClickQuitButton", this, &PrivacyPolicyController::OnClickQuitButton);
    r.method("OnClickPrivayButton", this, &PrivacyPolicyController::OnClickPrivayButton);
  }
};

}  // namespace od
