#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace od {

// The mission briefing: open with the level's text when the level starts, and whenever the
// player opens it again; play stands still (time scale 0) while it is open. Instructions shown
// during play replace its text.
class MissionUI final : public Component {
  OD_COMPONENT(MissionUI)
 public:
  Ref<Text> txtMission;
  Ref<GameObject> panelMission;
  std::vector<std::string> missions;  // entry n - 1 is level n's briefing

  // The briefing of the running play scene; null once it is gone.
  static inline Ref<MissionUI> instance;

  void btnCloseBriefing();
  void btnOpenBriefing();

  void awake() override;
  void start() override;
  void reflect(Reflector& r) override {
    r.field("txtMission", txtMission);
    r.field("panelMission", panelMission);
    r.field("missions", missions);
    r.method("btnCloseBriefing", this, &MissionUI::btnCloseBriefing);
    r.method("btnOpenBriefing", this, &MissionUI::btnOpenBriefing);
  }
};

}  // namespace od
