#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The yard's list of jobs: each entry opens a job scene, a small level of its own. The list
// panel opens and closes over the yard; coming back from a job it is open already.
class YardJobsMenu final : public Component {
  OD_COMPONENT(YardJobsMenu)
 public:
  std::vector<std::string> jobs;  // the job scenes, in the list's order
  Ref<GameObject> panel;          // the list

  // Set by a job that sends the player back to the yard: the list opens when it arrives.
  static inline bool openOnArrival = false;

  void start() override;
  void reflect(Reflector& r) override;
  void Show();
  void Hide();
  void Toggle();
  // Opens job `index` of the list; an index outside it is written to the log and ignored.
  void Open(int index);
};

}  // namespace od
