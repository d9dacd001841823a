/*
 * Draws a minimap by moving pooled UI dots. awake builds the container and the player's dot, then
 * each lateUpdate runs refresh. That takes the active markers of this scene, maps each to the
 * panel with toPanel, pins or drops it with fit, and writes the result into a pooled dot; the
 * player's dot goes through the same steps last. dots_ is rebuilt on every pass, while pool_ only
 * grows and its surplus dots are hidden.
 */
#include "platform/ui/MinimapView.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/MinimapMarker.h"
#include "platform/ui/RectTransform.h"

namespace od {

namespace {
void setShown(GameObject& go, bool shown) {
  // Skips setActive when nothing changes, as this runs for every dot on each refresh.
  if (go.activeSelf() != shown) go.setActive(shown);
}

// Heading of a forward direction seen from above: 0 along +z, 90 along +x, in [0, 360).
float headingOf(const Transform& t) {
  const glm::vec3 f = t.forward();
  // atan2 takes x first so that +z is 0. Facing -x gives -90, which becomes 270.
  float degrees = std::atan2(f.x, f.z) * Math::Rad2Deg;
  if (degrees < 0.f) degrees += 360.f;
  return degrees;
}
}  // namespace

void MinimapView::awake() {
  GameObject& self = gameObject();
  // A RectTransform or Image already on the object is kept as it is; the defaults only fill a gap.
  if (!self.getComponent<RectTransform>()) {
    auto* rt = self.addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1.f, 1.f};
    rt->anchoredPosition = {-16.f, -16.f};
    rt->sizeDelta = {220.f, 220.f};
  }
  if (!self.getComponent<Image>()) {
    auto* background = self.addComponent<Image>();
    background->color = {0.08f, 0.1f, 0.09f, 0.65f};
    background->raycastTarget = false;
  }
  GameObject* dots = self.scene()->createObject("Dots", &transform());
  auto* stretch = dots->addComponent<RectTransform>();
  // Stretched over the whole panel, so dots with RectTransform's default middle anchors and pivot
  // measure anchoredPosition from the panel's middle, which is what toPanel returns.
  stretch->anchorMin = {0.f, 0.f};
  stretch->anchorMax = {1.f, 1.f};
  stretch->sizeDelta = {0.f, 0.f};
  container_ = dots;

  RectTransform* rect = nullptr;
  Image* image = nullptr;
  playerDot_ = makeDot("Player", *dots, &rect, &image);
  playerRect_ = rect;
  playerImage_ = image;
  // A child of the player's dot, so it moves and hides with it.
  makeDot("Heading", *playerDot_, &rect, &image);
  headingRect_ = rect;
  headingImage_ = image;
  setShown(*playerDot_, false);
}

GameObject* MinimapView::makeDot(const char* name, GameObject& parent, RectTransform** rect,
                                 Image** image) {
  GameObject* go = gameObject().scene()->createObject(name, &parent.transform());
  *rect = go->addComponent<RectTransform>();
  *image = go->addComponent<Image>();
  (*image)->raycastTarget = false;  // the map never takes the pointer from the controls
  return go;
}

void MinimapView::lateUpdate() {
  refresh();
}

float MinimapView::scale() const {
  // Zero, negative, infinite and NaN scales all fall through to 1, which keeps the division in
  // toPanel finite.
  if (std::isfinite(metresPerPixel) && metresPerPixel > 0.f) return metresPerPixel;
  if (!warnedScale_) {
    warnedScale_ = true;
    Log::write("MinimapView on " + gameObject().path() +
               ": metresPerPixel must be above 0; drawing at 1 metre per pixel");
  }
  return 1.f;
}

glm::vec2 MinimapView::toPanel(const glm::vec3& world) const {
  const Transform* p = player.get();
  // Without a player the map falls back to centre even when followPlayer is on.
  const glm::vec2 origin = followPlayer && p ? glm::vec2(p->position().x, p->position().z) : centre;
  glm::vec2 d = (glm::vec2(world.x, world.z) - origin) / scale();
  if (rotateWithPlayer && p) {
    // Turn the map so the player's heading points up (its right stays right).
    const float a = headingOf(*p) * Math::Deg2Rad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Rotates counter-clockwise by the heading. With the player facing +x (90 degrees), a marker
    // 10 m ahead at 0.5 m per unit starts at (20, 0) and lands at (0, 20), straight up.
    d = {d.x * c - d.y * s, d.x * s + d.y * c};
  }
  return d;
}

bool MinimapView::fit(glm::vec2& p, glm::vec2 halfSize, float dotSize, bool& onEdge) const {
  // The dot's centre must stay half a dot inside the panel; a dot larger than the panel leaves no
  // room and ends up in the middle.
  const glm::vec2 room = glm::max(halfSize - glm::vec2(dotSize * 0.5f), glm::vec2(0.f));
  onEdge = std::abs(p.x) > room.x || std::abs(p.y) > room.y;
  if (!onEdge) return true;
  if (!clampToEdge) return false;
  // Shrink along the line from the middle until the point touches the nearer edge.
  const float sx = p.x != 0.f ? room.x / std::abs(p.x) : Math::Infinity;
  // A zero coordinate sets no limit. On a 220 panel with a 12 dot the room is 104: a point at
  // (208, 52) gives factors 0.5 and 2, and the smaller one puts it at (104, 26).
  const float sy = p.y != 0.f ? room.y / std::abs(p.y) : Math::Infinity;
  p *= std::min(sx, sy);
  return true;
}

bool MinimapView::showsPlayer() const {
  const GameObject* go = playerDot_.get();
  return go && go->activeSelf();
}

void MinimapView::refresh() {
  // Cleared before any check, so dots() is empty when the panel has no layout.
  dots_.clear();
  const RectTransform* own = getComponent<RectTransform>();
  const UIRect panel = own ? own->rect() : UIRect{};
  std::size_t used = 0;
  if (panel.width > 0.f && panel.height > 0.f && container_) {
    const glm::vec2 half{panel.width * 0.5f, panel.height * 0.5f};
    for (MinimapMarker* m : MinimapMarker::enabledMarkers()) {
      if (!m->active || m->gameObject().scene() != gameObject().scene()) continue;
      glm::vec2 at = toPanel(m->transform().position());
      bool onEdge = false;
      if (!fit(at, half, m->size, onEdge)) continue;
      // Every slot is taken, so the pool grows by one; used counts the slots handed out in this
      // pass.
      if (used == pool_.size()) {
        RectTransform* rect = nullptr;
        Image* image = nullptr;
        GameObject* go = makeDot("Marker", *container_, &rect, &image);
        pool_.push_back({go, rect, image});
        // The player stays drawn over every marker.
        if (GameObject* pd = playerDot_.get()) pd->transform().setAsLastSibling();
      }
      // Taken after the push_back above, which may move the pool's elements.
      Pooled& dot = pool_[used++];
      if (!dot.object || !dot.rect || !dot.image) continue;  // destroyed from outside
      dot.rect->anchoredPosition = at;
      dot.rect->sizeDelta = {m->size, m->size};
      dot.image->color = m->color;
      setShown(*dot.object, true);
      dots_.push_back({m, dot.object.get(), at, onEdge});
    }
    const Transform* p = player.get();
    bool shown = p && playerDot_ && playerRect_ && playerImage_;
    if (shown) {
      heading_ = headingOf(*p);
      // When followed, the player is the map's origin, so no mapping is needed.
      playerPosition_ = followPlayer ? glm::vec2(0.f) : toPanel(p->position());
      bool onEdge = false;
      shown = fit(playerPosition_, half, playerSize, onEdge);
    }
    if (shown) {
      playerRect_->anchoredPosition = playerPosition_;
      playerRect_->sizeDelta = {playerSize, playerSize};
      playerImage_->color = playerColor;
      if (headingRect_ && headingImage_) {
        const float a = heading_ * Math::Deg2Rad;
        // On a map that turns, ahead is up; otherwise the heading gives the direction, and 90
        // degrees yields (1, 0), to the right.
        const glm::vec2 ahead =
            rotateWithPlayer ? glm::vec2(0.f, 1.f) : glm::vec2(std::sin(a), std::cos(a));
        // With the default size of 14 the tick's centre sits 10.5 out, past the dot's radius of 7.
        headingRect_->anchoredPosition = ahead * (playerSize * 0.75f);
        headingRect_->sizeDelta = glm::vec2(playerSize * 0.4f);
        headingImage_->color = playerColor;
      }
    }
    if (GameObject* pd = playerDot_.get()) setShown(*pd, shown);
  } else {
    // Logged once per view, since refresh would otherwise repeat it every frame.
    if (!warnedLayout_) {
      warnedLayout_ = true;
      Log::write("MinimapView on " + gameObject().path() +
                 ": not laid out on a canvas (no Canvas above it, or an empty rect); "
                 "showing nothing");
    }
    if (GameObject* pd = playerDot_.get()) setShown(*pd, false);
  }
  // Hides dots left from a pass with more markers; without a layout used is 0, so all of them go.
  for (std::size_t i = used; i < pool_.size(); ++i)
    if (GameObject* go = pool_[i].object.get()) setShown(*go, false);
}

void MinimapView::reflect(Reflector& r) {
  r.field("player", player);
  r.field("metresPerPixel", metresPerPixel);
  r.field("followPlayer", followPlayer);
  r.field("centre", centre);
  r.field("rotateWithPlayer", rotateWithPlayer);
  r.field("clampToEdge", clampToEdge);
  r.field("playerColor", playerColor);
  r.field("playerSize", playerSize);
}

}  // namespace od
