#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

class Image;
class MinimapMarker;
class RectTransform;

// A small 2D map in a corner of the screen: a panel of plain UI images showing every shown
// MinimapMarker of its scene (flag `active` on, component enabled, object active in the
// hierarchy) as a dot of the marker's colour and size, and the player as a dot with a short
// heading tick in front of it.
//
// Put it on a UI object under a Canvas. Without a RectTransform it gets one in the top-right
// corner (220 x 220, 16 in from the edges); without an Image it gets a translucent background.
// Nothing of it takes the pointer. It builds its dots under a child "Dots": "Player" (with
// its child "Heading") drawn on top of the "Marker" dots, which are kept and reused.
//
// The map: world +x is right and world +z is up on the panel (north up), unless
// rotateWithPlayer turns it so the player's heading points up. `metresPerPixel` world metres
// make one canvas unit. The middle of the panel is the player's position (followPlayer) or the
// world point `centre` (x, z). A marker beyond the panel is pinned to its edge, on the line from
// the middle towards it (clampToEdge, the default), or hidden (clampToEdge off); the player's
// dot obeys the same rule when the map does not follow it. The dots move in LateUpdate, after
// everything that frame has moved.
class MinimapView final : public Component {
  OD_COMPONENT(MinimapView)
 public:
  Ref<Transform> player;          // the player's transform; no player dot without it
  float metresPerPixel = 0.5f;    // world metres per canvas unit; must be above 0
  bool followPlayer = true;       // centred on the player; off: centred on `centre`
  glm::vec2 centre{0.f, 0.f};     // world (x, z) at the middle when not following
  bool rotateWithPlayer = false;  // heading-up instead of north-up
  bool clampToEdge = true;        // markers beyond the panel sit on its edge; off: hidden
  glm::vec4 playerColor{0.2f, 0.65f, 1.f, 1.f};  // RGBA 0..1
  float playerSize = 14.f;                       // player dot diameter, canvas units

  // One shown marker, as of the last refresh.
  struct Dot {
    const MinimapMarker* marker = nullptr;
    GameObject* object = nullptr;  // the dot's UI object
    glm::vec2 position{0.f};       // from the panel's middle, canvas units
    bool onEdge = false;           // pinned to the edge: the marker lies beyond the panel
  };
  const std::vector<Dot>& dots() const { return dots_; }
  // The player's dot ("Player"), or null before the view woke; inactive when not shown.
  GameObject* playerDot() const { return playerDot_.get(); }
  bool showsPlayer() const;
  glm::vec2 playerPosition() const { return playerPosition_; }  // from the middle
  // The player's heading in degrees: 0 along world +z, 90 along +x.
  float playerHeading() const { return heading_; }
  // Where a world position lands, from the panel's middle, before any pinning.
  glm::vec2 toPanel(const glm::vec3& world) const;

  // Moves the dots now (LateUpdate does it every frame).
  void refresh();

  void awake() override;
  void lateUpdate() override;
  void reflect(Reflector& r) override;

 private:
  struct Pooled {
    Ref<GameObject> object;
    Ref<RectTransform> rect;
    Ref<Image> image;
  };
  GameObject* makeDot(const char* name, GameObject& parent, RectTransform** rect, Image** image);
  // Pins or hides a point against the panel's half size less half the dot; false: hidden.
  bool fit(glm::vec2& p, glm::vec2 halfSize, float dotSize, bool& onEdge) const;
  float scale() const;

  std::vector<Dot> dots_;
  std::vector<Pooled> pool_;
  Ref<GameObject> container_;
  Ref<GameObject> playerDot_;
  Ref<RectTransform> playerRect_;
  Ref<Image> playerImage_;
  Ref<RectTransform> headingRect_;
  Ref<Image> headingImage_;
  glm::vec2 playerPosition_{0.f};
  float heading_ = 0.f;
  mutable bool warnedScale_ = false;
  bool warnedLayout_ = false;
};

}  // namespace od
