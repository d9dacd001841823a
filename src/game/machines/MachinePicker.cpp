/*
 * Next(), Previous() and start() all go through Select(), which wraps the index, switches the
 * other machines off, clears the virtual axes and only then switches the chosen one on. The camera
 * and the title are updated last, from the same index. The machines list sets how many entries
 * there are; the other lists may be shorter.
 */
#include "game/machines/MachinePicker.h"

#include "platform/core/Env.h"
#include "platform/core/Input.h"

namespace od {

void MachinePicker::reflect(Reflector& r) {
  r.field("machines", machines);
  r.field("operators", operators);
  r.field("panels", panels);
  r.field("vehicles", vehicles);
  r.field("names", names);
  r.field("cameraDistances", cameraDistances);
  r.field("cameraHeights", cameraHeights);
  r.field("followCamera", followCamera);
  r.field("title", title);
  r.field("current", current);
  r.method("Select", this, &MachinePicker::Select);
  r.method("Next", this, &MachinePicker::Next);
  r.method("Previous", this, &MachinePicker::Previous);
}

void MachinePicker::start() {
  Select(current);
}

void MachinePicker::Select(int index) {
  const int n = count();
  if (n == 0) return;
  // The second modulo brings negative indexes into range: with 3 machines, -1 gives -1, then 2, so
  // Previous() from the first lands on the last; 3 gives 0.
  current = ((index % n) + n) % n;
  // A list shorter than machines yields null here, which the callers test before use.
  auto at = [](auto& list, int i) { return i < static_cast<int>(list.size()) ? list[i] : nullptr; };
  // Everything off first, so the controls of the machine left behind let go of their axes
  // before the next machine reads them.
  for (int i = 0; i < n; ++i) {
    if (i == current) continue;
    if (GameObject* p = at(panels, i)) p->setActive(false);
    if (GameObject* o = at(operators, i)) o->setActive(false);
    if (VehicleController* v = at(vehicles, i)) v->controlEnabled = false;
  }
  // Cleared between the two halves, so a value held by the old panel cannot drive the new machine.
  Env::input().clearVirtualAxes();
  if (GameObject* p = at(panels, current)) p->setActive(true);
  if (GameObject* o = at(operators, current)) o->setActive(true);
  if (VehicleController* v = at(vehicles, current)) v->controlEnabled = true;
  if (followCamera) {
    followCamera->target = at(machines, current);
    // A missing or non-positive entry leaves the camera's distance as it stands at this moment.
    if (current < static_cast<int>(cameraDistances.size()) && cameraDistances[current] > 0.f)
      followCamera->distance = cameraDistances[current];
    if (current < static_cast<int>(cameraHeights.size()) && cameraHeights[current] > 0.f)
      followCamera->height = cameraHeights[current];
  }
  if (title) {
    const std::string name = current < static_cast<int>(names.size()) ? names[current] : "";
    title->text = name + "  (" + std::to_string(current + 1) + "/" + std::to_string(n) + ")";
  }
}

void MachinePicker::Next() {
  Select(current + 1);
}

void MachinePicker::Previous() {
  Select(current - 1);
}

}  // namespace od
