/*
 * Shows or hides the list panel and loads job scenes by index. `openOnArrival` is static, so it
 * outlives the scene change from a job back to the yard, where start() uses it up.
 */
#include "game/detectors/YardJobsMenu.h"

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace od {

void YardJobsMenu::reflect(Reflector& r) {
  r.field("jobs", jobs);
  r.field("panel", panel);
  r.method("Show", this, &YardJobsMenu::Show);
  r.method("Hide", this, &YardJobsMenu::Hide);
  r.method("Toggle", this, &YardJobsMenu::Toggle);
  r.method("Open", this, &YardJobsMenu::Open);
}

void YardJobsMenu::start() {
  if (openOnArrival) Show();
  // Cleared after one use, so a later arrival opens the list only if the flag is set again.
  openOnArrival = false;
}

void YardJobsMenu::Show() {
  if (panel) panel->setActive(true);
}

void YardJobsMenu::Hide() {
  if (panel) panel->setActive(false);
}

void YardJobsMenu::Toggle() {
  if (panel) panel->setActive(!panel->activeSelf());
}

void YardJobsMenu::Open(int index) {
  // Negative values are caught before the cast below, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(jobs.size())) {
    Log::write("Yard jobs: no job " + std::to_string(index));
    return;
  }
  Env::scenes().loadScene(jobs[static_cast<std::size_t>(index)]);
}

}  // namespace od
