/*
 * After the frame's updates, lateUpdate() redresses the links when the rope's version has changed,
 * then stretches the start strand to the current feed. Strands are children of the links, so they
 * follow them unaided.
 */
#include "game/machines/RopeView.h"

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace od {

namespace {
constexpr const char* kStrand = "Strand";
}

// Relies on lateUpdate() having found a built rope.
void RopeView::dress() {
  auto* rope = getComponent<Rope>();
  const float L = rope->linkLength;
  const auto& links = rope->links();
  for (std::size_t i = 0; i < links.size(); ++i) {
    Rigidbody* link = links[i].get();
    if (!link) continue;
    // An existing strand is reused, so redressing adds no duplicates.
    Transform* strand = link->transform().find(kStrand);
    if (!strand) {
      GameObject* go = gameObject().scene()->createObject(kStrand, &link->transform());
      go->setLayer(link->gameObject().layer);
      auto* mesh = go->addComponent<MeshRenderer>();
      mesh->mesh = "cylinder";
      mesh->color = color;
      strand = &go->transform();
    }
    // The cylinder primitive is 2 long and 1 across.
    strand->setLocalPosition({0.f, 0.f, 0.f});
    strand->setLocalScale({thickness, L / 2, thickness});
    if (i + 1 == links.size()) startStrand_ = &strand->gameObject();
  }
}

void RopeView::lateUpdate() {
  auto* rope = getComponent<Rope>();
  if (!rope || !rope->built()) return;
  // Runs before the stretch below, because dress() resets the start strand to plain link length.
  if (rope->version() != seen_) {
    seen_ = rope->version();
    dress();
  }
  // The start link's strand reaches down to the top free link, however far that has come out.
  if (GameObject* s = startStrand_.get()) {
    const float L = rope->linkLength, f = rope->feed();
    // With L 1 and f 0.4 the strand is 1.4 long, centred at -0.2, so its top stays at 0.5 and its
    // foot reaches -0.9.
    s->transform().setLocalPosition({0.f, -f / 2, 0.f});
    s->transform().setLocalScale({thickness, (L + f) / 2, thickness});
  }
}

}  // namespace od
