#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace od {

// The set-up of one job of the machine yard, a small level of its own: it puts the level
// number the job's detectors act in into the store while the job runs (and the player's own
// back when the job's scene goes), opens the job's briefing with play held until START, and
// serves the buttons of the job's panels: replay the job, the next job, back to the yard.
class YardJob final : public Component {
  OD_COMPONENT(YardJob)
 public:
  int level = 0;             // the level the detectors need; 0 leaves the store alone
  std::string title;         // the briefing's heading
  std::string task;          // what to do, for the briefing
  Ref<GameObject> briefing;  // the briefing panel
  Ref<Text> briefingTitle;   // its heading
  Ref<Text> briefingText;    // its text
  std::string nextJob;       // the scene of the next job; empty: back to the yard
  std::string yardScene = "Yard";

  void awake() override;
  void start() override;
  void onDestroy() override;
  void reflect(Reflector& r) override;

  // The briefing's START: play begins.
  void btnStart();
  // The briefing again, play held.
  void btnBriefing();
  void btnReplay();
  void btnNext();
  // Back to the yard, its jobs list open.
  void btnYard();

  // The level the player had before the job set its own.
  int playersLevel() const { return playersLevel_; }

 private:
  void leaveFor(const std::string& scene);

  int playersLevel_ = 0;
  bool setLevel_ = false;
};

}  // namespace od
