#include "game/world/ParkedTwin.h"

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace od {

void ParkedTwin::onEnable() {
  GameObject* stand = twin.get();
  if (!stand) return;
  for (Collider* c : stand->getComponents<Collider>()) {
    if (!c->enabled()) continue;
    c->setEnabled(false);
    switchedOff_.emplace_back(c);
  }
}

void ParkedTwin::onDisable() {
  // A scene being torn down switches everything off; nothing is handed back then.
  Scene* scene = gameObject().scene();
  if (scene && scene->live())
    for (const Ref<Collider>& c : switchedOff_)
      if (c) c->setEnabled(true);
  switchedOff_.clear();
}

}  // namespace od
