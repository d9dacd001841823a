#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/UIRect.h"

namespace od {

class Button;
class ButtonShortcut;
class Canvas;
class Component;
class FocusNavigator;
class GameObject;
class Image;
class RawImage;
class Scene;
class Slider;
class Text;

// Lays out, orders and hit-tests the UI of every enabled canvas, the same with or without a
// window, and turns pointer events (from a window or a scenario) into clicks and slider drags.
// Reached through Env::ui().
//
// Screen coordinates are pixels with the origin at the BOTTOM-LEFT of the screen and y going up,
// like canvas units; a window back end flips its pointer y (y = height - 1 - windowY) and draws
// with the same convention.
//
// What lies on top: canvases by sortingOrder (higher on top; between equals the later one in
// the hierarchy), and inside a canvas the later element in depth-first hierarchy order. The
// pointer goes to the topmost "target" under it: an object with an active and enabled Button or
// Slider, or an active, enabled Image, RawImage or Text with raycastTarget. A graphic that is a
// target passes the pointer to the nearest Button or Slider on its own object or above it; one
// that belongs to none blocks the pointer. A non-interactable button or slider still covers
// what lies under it. CanvasGroups: blocksRaycasts false hides a subtree from the pointer,
// interactable false makes its controls refuse it, alpha only fades.
//
// Keyboards and controllers (see update()): a ButtonShortcut clicks its button from its keys;
// otherwise one navigable control the pointer could reach has the focus. The arrows, the d-pad
// and the left stick move it to the nearest control that way, Tab and the shoulder buttons
// through the controls in reading order, submit (Return, Space, A) clicks a focused button, and
// left and right step a focused slider. When the focused control stops being reachable (its
// dialog closed, another one covered it) the focus goes back to where it was before, if that is
// reachable again, else to the screen's first focus: the topmost canvas's button marked
// defaultFocus, else its first control in reading order.
class UISystem {
 public:
  // One visible element, in draw order.
  struct DrawItem {
    const GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    const Image* image = nullptr;  // the enabled graphics on the object, null when absent
    const RawImage* rawImage = nullptr;
    const Text* text = nullptr;
    UIRect rect;                 // screen pixels
    float alpha = 1.f;           // product of the enabled canvas groups above, itself included
    glm::vec4 tint{1, 1, 1, 1};  // the state colour of a button on the object, else white
    float scale = 1.f;           // of the canvas: pixels per reference unit (for font sizes)
  };
  using DrawVisitor = std::function<void(const DrawItem&)>;
  // A control that can take the focus, where it is, and how high its canvas lies (0 lowest).
  struct FocusTarget {
    Component* control = nullptr;  // a Button or a Slider
    UIRect rect;                   // screen pixels
    int layer = 0;
  };
  // Where the window draws the focus ring.
  struct FocusRing {
    UIRect rect;        // the focused control's, screen pixels
    float scale = 1.f;  // of its canvas
  };

  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  UISystem();
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // A size of zero or less is refused with one log line.
  void setScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // Pixels per reference unit of this canvas at the current screen size.
  float scaleOf(const Canvas& canvas) const;
  // The whole canvas in its reference units: {0, 0, screen / scale}.
  UIRect canvasRect(const Canvas& canvas) const;
  // The object's rect in screen pixels; empty (all zero) when it is not laid out (no canvas
  // above it, or an object without a RectTransform on the way).
  UIRect screenRect(const GameObject& object) const;
  // The object's rect relative to its canvas, in that canvas's reference units; `canvas` (when
  // given) is set to the canvas it is laid out in, or to null when it is not laid out.
  UIRect canvasSpaceRect(const GameObject& object, const Canvas** canvas = nullptr) const;

  // The pointer. A click is a press and a release over the same button; a press on a slider
  // drags it until the release.
  void pointerDown(glm::vec2 screenPos);
  void pointerMove(glm::vec2 screenPos);
  // True when the release clicked a button.
  bool pointerUp(glm::vec2 screenPos);
  bool pointerHeld() const { return held_; }
  glm::vec2 pointerPosition() const { return pointer_; }

  // The topmost object taking the pointer at a point (see above), or null.
  GameObject* targetAt(glm::vec2 screenPos) const;
  // The button that would take a click at the point: interactable, active, enabled, topmost
  // and not covered; null otherwise.
  Button* buttonAt(glm::vec2 screenPos) const;
  Slider* sliderAt(glm::vec2 screenPos) const;

  // A press and a release at the point; true when a button took the click.
  bool clickAt(glm::vec2 screenPos);
  // Whether a click at the centre of the object's screen rect would reach its button (or, without
  // one, its slider): active, enabled, laid out on an enabled canvas, interactable, on screen and
  // not covered. False with the reason in `why` when given.
  bool reachable(const GameObject& object, std::string* why = nullptr) const;
  // Clicks at the centre of the object's screen rect, so only when that object's button is what
  // the pointer would reach there. False, with the reason in `why` when given, when the object
  // has no button, is not laid out, is inactive, not interactable or covered.
  bool clickObject(const GameObject& object, std::string* why = nullptr);

  // Keyboard and controller, once a frame after the input (the engine calls it): each input that
  // went down clicks the topmost reachable button whose ButtonShortcut is bound to one of its
  // actions, or else goes to the focus; held directions repeat. One press clicks at most one
  // button.
  void update();

  // The focused Button or Slider, or null.
  Component* focused() const;
  // Moves the focus to a navigable, reachable Button or Slider (or its object's); false, with the
  // focus unchanged, when it cannot take it.
  bool setFocus(Component* control);
  // Navigable controls the pointer could reach now, in draw order.
  std::vector<FocusTarget> focusTargets() const;
  // The ring around the focus, while it is shown: from the first key or controller press after
  // the pointer was used (and from the start with key hints on, as on desktop).
  std::optional<FocusRing> focusRing() const;

  // Key caps on shortcut buttons (ButtonShortcut); on by default, as on desktop.
  bool keyHints() const { return keyHints_; }
  void setKeyHints(bool on) { keyHints_ = on; }

  // Every visible element of the scene's enabled canvases, in draw order (first drawn first):
  // active objects with a RectTransform and an enabled Image, RawImage or Text. An element of a
  // faded-out group is listed with alpha 0; the renderer may skip it.
  void visitDrawList(const Scene& scene, const DrawVisitor& visit) const;
  std::vector<DrawItem> drawList(const Scene& scene) const;

 private:
  struct Hit;
  struct Walk;
  // The canvases of `scene` (all scenes when null) from bottom to top, in sorted_.
  void sortCanvases(const Scene* scene) const;
  void walkCanvas(const Canvas& canvas, Walk& walk) const;
  void walkObject(const GameObject& go, const UIRect& parentRect, float alpha, bool interactable,
                  bool raycasts, Walk& walk) const;
  Hit hitAt(glm::vec2 screenPos) const;
  bool layout(const GameObject& go, UIRect& out, const Canvas*& canvas) const;
  void dragSlider(Slider& slider, glm::vec2 screenPos) const;
  bool clickShortcut(const std::vector<std::string>& actions);
  void collectControls(std::vector<std::pair<Component*, int>>& out) const;
  // Draw order of two reachable objects: true when `a` lies above `b`.
  bool above(const GameObject& a, const GameObject& b) const;

  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  bool held_ = false;
  bool keyHints_ = true;  // a phone build without keys turns them off
  glm::vec2 pointer_{0.f, 0.f};
  Ref<Button> pressedButton_;
  Ref<Slider> dragged_;
  mutable std::vector<Canvas*> sorted_;     // scratch, kept to avoid allocating per query
  mutable std::vector<Canvas*> drawOrder_;  // the draw walk's own copy of sorted_
  mutable std::vector<std::pair<Component*, int>> controls_;  // scratch of focusTargets()
  std::unique_ptr<FocusNavigator> focus_;
};

}  // namespace od
