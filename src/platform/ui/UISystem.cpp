/*
 * Lays out canvases, draws and hit-tests what is on them, and turns pointer and key input into
 * button clicks, slider values and focus. One recursive walk over the sorted canvases serves
 * drawing, hit-testing and the listing of controls, so all three agree on order, rects and canvas
 * groups. A pointer press runs from pointerDown through pointerMove to pointerUp, which share the
 * held button or slider; keys are handled in update, where shortcuts come before the focused
 * control. Rects are worked out in canvas units and scaled to screen pixels at the end. The sorted
 * canvas list is a shared scratch buffer that any hit test refills.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Env.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace od {

UISystem& Env::ui() {
  // Code running with no engine still gets a working UI at the default screen size.
  static UISystem fallback;
  return slots().ui ? *slots().ui : fallback;
}

// Stores the bare pointer, so it has to be replaced or cleared before that UISystem dies. Null
// brings the fallback back.
void Env::setUi(UISystem* ui) {
  slots().ui = ui;
}

namespace {

// What the UI needs of one object, found in one pass over its components. Graphics, controls
// and groups count only when they are enabled (and, for the first two, running).
struct Parts {
  const RectTransform* rect = nullptr;
  const Canvas* canvas = nullptr;
  const CanvasGroup* group = nullptr;
  const Image* image = nullptr;
  const RawImage* rawImage = nullptr;
  const Text* text = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  const Button* idleButton = nullptr;  // a Button whose component is disabled

  bool drawn() const { return image || rawImage || text; }
  // A running button or slider catches the pointer even with no graphic, or with a graphic whose
  // raycastTarget is off.
  bool catchesPointer() const {
    return button || slider || (image && image->raycastTarget) ||
           (rawImage && rawImage->raycastTarget) || (text && text->raycastTarget);
  }
};

// The first component of a kind wins. Rects, canvases and groups are tested before the running
// check because they follow other rules: a disabled Canvas is still recorded, so the walk of an
// outer canvas stops at it, and a group needs only its own enabled flag.
Parts partsOf(const GameObject& go) {
  Parts p;
  for (const auto& owned : go.components()) {
    Component* c = owned.get();
    if (auto* r = dynamic_cast<RectTransform*>(c)) {
      if (!p.rect) p.rect = r;
    } else if (auto* cv = dynamic_cast<Canvas*>(c)) {
      if (!p.canvas) p.canvas = cv;
    } else if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
      if (!p.group && g->enabled()) p.group = g;
    } else if (!c->isActiveAndEnabled()) {
      if (auto* b = dynamic_cast<Button*>(c); b && !p.idleButton) p.idleButton = b;
      continue;
    } else if (auto* i = dynamic_cast<Image*>(c)) {
      if (!p.image) p.image = i;
    } else if (auto* ri = dynamic_cast<RawImage*>(c)) {
      if (!p.rawImage) p.rawImage = ri;
    } else if (auto* t = dynamic_cast<Text*>(c)) {
      if (!p.text) p.text = t;
    } else if (auto* b = dynamic_cast<Button*>(c)) {
      if (!p.button) p.button = b;
    } else if (auto* s = dynamic_cast<Slider*>(c)) {
      if (!p.slider) p.slider = s;
    }
  }
  return p;
}

const CanvasGroup* enabledGroup(const GameObject& go) {
  for (const auto& owned : go.components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(owned.get()); g && g->enabled()) return g;
  return nullptr;
}

// False when an enabled canvas group on the object or above it makes its controls refuse the
// pointer.
bool groupsInteractable(const GameObject& go) {
  // Climbs past canvases to the root, as walkCanvas does for drawing. One group that refuses is
  // enough; a group further down cannot switch its controls back on.
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (const CanvasGroup* g = enabledGroup(t->gameObject()); g && !g->interactable) return false;
  return true;
}

UIRect scaled(const UIRect& r, float s) {
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

std::string where(glm::vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

int depthOf(const Transform* t) {
  int d = 0;
  for (; t->parent(); t = t->parent()) ++d;
  return d;
}

// Position among the scene's roots. A root that is not in the list gets the list's size and so
// sorts last.
std::size_t rootIndex(const Transform* root) {
  Scene* scene = root->gameObject().scene();
  if (!scene) return 0;
  const auto& roots = scene->rootTransforms();
  return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), root) - roots.begin());
}

// Depth-first hierarchy order (a parent before its children, siblings in order), without
// building paths.
bool hierarchyBefore(const Transform* a, const Transform* b) {
  if (a == b) return false;
  int da = depthOf(a);
  int db = depthOf(b);
  const Transform* x = a;
  const Transform* y = b;
  // Lifts the deeper one until both are at the same depth; a at depth 3 against b at depth 1
  // climbs twice.
  for (; da > db; --da) x = x->parent();
  for (; db > da; --db) y = y->parent();
  if (x == y) return y == a;  // one is an ancestor of the other: the ancestor comes first
  // Climbs in step until the two are siblings. Two different roots both have a null parent, so the
  // loop ends there too.
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  if (x->parent()) return x->getSiblingIndex() < y->getSiblingIndex();
  Scene* sx = x->gameObject().scene();
  Scene* sy = y->gameObject().scene();
  // Objects of different scenes have no natural order; comparing addresses at least gives one that
  // stays consistent while the canvases are sorted. std::less is defined for unrelated pointers,
  // where a plain < is not.
  if (sx != sy) return std::less<Scene*>()(sx, sy);
  return rootIndex(x) < rootIndex(y);
}

// With equal sortingOrder the canvas later in the hierarchy draws later, so it ends up on top.
bool drawsBefore(const Canvas* a, const Canvas* b) {
  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
  return hierarchyBefore(&a->gameObject().transform(), &b->gameObject().transform());
}

}  // namespace

// State of one pass over the canvases. A visitor makes it a drawing pass, a controls list makes it
// a listing pass, and with neither it hit-tests. walkCanvas sets canvas, root and scale anew for
// each canvas, while target carries over so that a higher canvas can replace it.
struct UISystem::Walk {
  const DrawVisitor* visit = nullptr;  // drawing; otherwise listing controls or hit-testing
  std::vector<std::pair<Component*, int>>* controls = nullptr;  // with their canvas's layer
  int layer = 0;
  glm::vec2 point{0.f, 0.f};
  const Canvas* canvas = nullptr;
  const GameObject* root = nullptr;
  float scale = 1.f;
  GameObject* target = nullptr;  // the topmost object so far that takes the pointer
  const GameObject* targetRoot = nullptr;
};

// A target without a button or slider is something plain, such as a panel, that keeps the pointer
// from what lies below it.
struct UISystem::Hit {
  GameObject* target = nullptr;
  Button* button = nullptr;  // the control the target belongs to, if any
  Slider* slider = nullptr;
  bool reachable = false;  // that control takes the pointer (interactable, groups too)
};

UISystem::UISystem() : focus_(std::make_unique<FocusNavigator>(*this)) {}

// The button may outlive the UI and would otherwise stay drawn as pressed.
UISystem::~UISystem() {
  if (Button* b = pressedButton_.get()) b->pressed_ = false;
}

void UISystem::setScreenSize(int width, int height) {
  // scaleOf takes the logarithm of these sizes and canvasRect divides by the result, so zero or
  // less must not be stored.
  if (width <= 0 || height <= 0) {
    Log::write("UI: refused screen size " + std::to_string(width) + "x" + std::to_string(height) +
               "; keeping " + std::to_string(width_) + "x" + std::to_string(height_));
    return;
  }
  width_ = width;
  height_ = height;
}

float UISystem::scaleOf(const Canvas& canvas) const {
  const glm::vec2 ref = canvas.referenceResolution;
  if (!(ref.x > 0.f && ref.y > 0.f && std::isfinite(ref.x) && std::isfinite(ref.y))) {
    // The scale is asked for on every walk, so the warning is logged once per canvas.
    if (!canvas.warnedBadResolution_) {
      canvas.warnedBadResolution_ = true;
      Log::write("Canvas " + canvas.gameObject().path() +
                 ": referenceResolution must be positive; drawing it unscaled");
    }
    return 1.f;
  }
  float match = canvas.matchWidthOrHeight;
  match = std::isfinite(match) ? std::clamp(match, 0.f, 1.f) : 0.5f;
  // Mixing the ratios in log space keeps a 2x wider and a 2x narrower screen symmetric.
  const float logWidth = std::log2(static_cast<float>(width_) / ref.x);
  const float logHeight = std::log2(static_cast<float>(height_) / ref.y);
  // A 1600x900 screen with an 800x600 reference has ratios 2 and 1.5: match 0 gives 2, match 1
  // gives 1.5, and 0.5 gives their geometric mean, about 1.73.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// The screen measured in canvas units: 1600x900 at scale 2 is 800x450. A canvas fills the screen
// whatever its own RectTransform says.
UIRect UISystem::canvasRect(const Canvas& canvas) const {
  const float s = scaleOf(canvas);
  return {0.f, 0.f, static_cast<float>(width_) / s, static_cast<float>(height_) / s};
}

// Recurses up to the nearest canvas, then resolves the rects on the way back down. Fails when an
// object on the way has no RectTransform or the root is reached without a canvas. A disabled
// canvas still counts here, so callers that care about visibility check it themselves.
bool UISystem::layout(const GameObject& go, UIRect& out, const Canvas*& canvas) const {
  if (const Canvas* c = go.getComponent<Canvas>()) {
    canvas = c;
    out = canvasRect(*c);
    return true;
  }
  const RectTransform* rt = go.getComponent<RectTransform>();
  const Transform* parent = go.transform().parent();
  if (!rt || !parent) return false;
  UIRect parentRect;
  if (!layout(parent->gameObject(), parentRect, canvas)) return false;
  out = rt->rectIn(parentRect);
  return true;
}

UIRect UISystem::canvasSpaceRect(const GameObject& object, const Canvas** canvas) const {
  const Canvas* c = nullptr;
  UIRect r;
  const bool ok = layout(object, r, c);
  if (canvas) *canvas = ok ? c : nullptr;
  return ok ? r : UIRect{};
}

// An object that is not laid out gives an all-zero rect.
UIRect UISystem::screenRect(const GameObject& object) const {
  const Canvas* c = nullptr;
  const UIRect r = canvasSpaceRect(object, &c);
  return c ? scaled(r, scaleOf(*c)) : UIRect{};
}

// Refills sorted_ from back to front, for all scenes when scene is null. The hit tests call this
// as well, so a loop over sorted_ must not call anything that hit-tests.
void UISystem::sortCanvases(const Scene* scene) const {
  sorted_.clear();
  for (Canvas* c : Canvas::enabledCanvases())
    if (c->isActiveAndEnabled() && (!scene || c->gameObject().scene() == scene))
      sorted_.push_back(c);
  // Insertion sort: a handful of canvases, stable, and no scratch buffer.
  for (std::size_t i = 1; i < sorted_.size(); ++i)
    for (std::size_t j = i; j > 0 && drawsBefore(sorted_[j], sorted_[j - 1]); --j)
      std::swap(sorted_[j], sorted_[j - 1]);
}

void UISystem::walkCanvas(const Canvas& canvas, Walk& walk) const {
  const GameObject& root = canvas.gameObject();
  // Starts with the groups above the canvas. A group on the canvas object itself is left to
  // walkObject, as counting it here too would apply its alpha twice.
  float alpha = 1.f;
  bool interactable = true;
  bool raycasts = true;
  // Groups above a canvas still reach into it.
  for (const Transform* t = root.transform().parent(); t; t = t->parent())
    if (const CanvasGroup* g = enabledGroup(t->gameObject())) {
      alpha *= std::clamp(g->alpha, 0.f, 1.f);
      interactable = interactable && g->interactable;
      raycasts = raycasts && g->blocksRaycasts;
    }
  walk.canvas = &canvas;
  walk.root = &root;
  walk.scale = scaleOf(canvas);
  walkObject(root, canvasRect(canvas), alpha, interactable, raycasts, walk);
}

// Carries the group state down by value, so one branch never affects its siblings. Alphas
// multiply, 0.5 inside 0.5 giving 0.25, while the two flags can only turn from true to false.
void UISystem::walkObject(const GameObject& go, const UIRect& parentRect, float alpha,
                          bool interactable, bool raycasts, Walk& walk) const {
  if (!go.activeInHierarchy()) return;
  const Parts p = partsOf(go);
  UIRect r = parentRect;
  if (&go != walk.root) {
    // Either case drops the whole subtree. An enabled nested canvas has its own entry in the
    // sorted list and would otherwise be drawn twice; a disabled one hides what is on it.
    if (p.canvas || !p.rect) return;  // a canvas of its own, or not laid out
    r = p.rect->rectIn(parentRect);
  }
  if (p.group) {
    // An alpha that is not finite counts as opaque, so it cannot spread through the products
    // below.
    alpha *= std::isfinite(p.group->alpha) ? std::clamp(p.group->alpha, 0.f, 1.f) : 1.f;
    interactable = interactable && p.group->interactable;
    raycasts = raycasts && p.group->blocksRaycasts;
  }
  const UIRect screen = scaled(r, walk.scale);
  if (walk.visit) {
    // Objects without a graphic make no item but still pass their rect on to their children. Items
    // with alpha 0 are visited as well.
    if (p.drawn()) {
      DrawItem item;
      item.object = &go;
      item.canvas = walk.canvas;
      item.image = p.image;
      item.rawImage = p.rawImage;
      item.text = p.text;
      item.rect = screen;
      item.alpha = alpha;
      // A button that takes no clicks, its component switched off included, looks it.
      if (p.button)
        item.tint = p.button->stateColor(interactable);
      else if (p.idleButton)
        item.tint = p.idleButton->disabledColor;
      item.scale = walk.scale;
      (*walk.visit)(item);
    }
  } else if (walk.controls) {
    // A button takes precedence over a slider on the same object. Whether the control can be used
    // is not asked here; focusTargets filters for that.
    if (p.button ? p.button->navigable : p.slider && p.slider->navigable)
      walk.controls->emplace_back(p.button ? static_cast<Component*>(p.button) : p.slider,
                                  walk.layer);
  } else if (raycasts && p.catchesPointer() && screen.contains(walk.point)) {
    // Later in the walk is higher up, so the last one wins.
    walk.target = const_cast<GameObject*>(&go);
    // Kept with the target so that hitAt knows where to stop climbing. Alpha plays no part in the
    // test: a fully transparent group still catches the pointer unless its blocksRaycasts is off.
    walk.targetRoot = walk.root;
  }
  for (const Transform* child : go.transform().children())
    walkObject(child->gameObject(), r, alpha, interactable, raycasts, walk);
}

// Walks all canvases from back to front to find the topmost object, then climbs from it to the
// control it belongs to. This is how a label inside a button leads to that button.
UISystem::Hit UISystem::hitAt(glm::vec2 screenPos) const {
  Walk walk;
  walk.point = screenPos;
  sortCanvases(nullptr);
  for (const Canvas* c : sorted_) walkCanvas(*c, walk);
  Hit hit;
  hit.target = walk.target;
  // The pointer goes to the nearest control on the target or above it, within its canvas.
  for (GameObject* go = walk.target; go;) {
    const Parts p = partsOf(*go);
    if (p.button || p.slider) {
      hit.button = p.button;
      hit.slider = p.button ? nullptr : p.slider;
      // The search ends at the nearest running control even if it refuses the pointer, so a press
      // on a button that is not interactable does not reach a control further up.
      const bool own = p.button ? p.button->interactable : p.slider->interactable;
      hit.reachable = own && groupsInteractable(*go);
      break;
    }
    // The canvas root is the last object looked at; controls on an outer canvas are not
    // considered.
    if (go == walk.targetRoot || !go->transform().parent()) break;
    go = &go->transform().parent()->gameObject();
  }
  return hit;
}

GameObject* UISystem::targetAt(glm::vec2 screenPos) const {
  return hitAt(screenPos).target;
}

// A button that refuses the pointer counts as none, but it still hides what lies under it.
Button* UISystem::buttonAt(glm::vec2 screenPos) const {
  const Hit h = hitAt(screenPos);
  return h.reachable ? h.button : nullptr;
}

Slider* UISystem::sliderAt(glm::vec2 screenPos) const {
  const Hit h = hitAt(screenPos);
  return h.reachable ? h.slider : nullptr;
}

void UISystem::dragSlider(Slider& slider, glm::vec2 screenPos) const {
  // Asked again on each move, since the slider may have been switched off during the drag.
  if (!slider.isActiveAndEnabled() || !slider.interactable) return;
  const UIRect r = screenRect(slider.gameObject());
  // Guards the division below; written this way round it turns away NaN as well as zero.
  if (!(r.width > 0.f)) return;
  // With the rect at x 100 and 200 wide, a pointer at 150 gives 0.25. Past either end the slider
  // clamps the fraction, so the drag sticks to the end value.
  slider.normalizedValue((screenPos.x - r.x) / r.width);
}

void UISystem::pointerDown(glm::vec2 screenPos) {
  // A second press without a release between drops the first one, without a click.
  if (Button* old = pressedButton_.get()) old->pressed_ = false;
  pressedButton_ = nullptr;
  dragged_ = nullptr;
  // Set before the hit test, so a press on empty space is held too; its release then ends without
  // a click.
  held_ = true;
  pointer_ = screenPos;
  focus_->pointerUsed();
  const Hit h = hitAt(screenPos);
  if (!h.reachable) return;
  // A control the player touched keeps the focus, for the keys that may follow.
  if (h.button || h.slider)
    focus_->setFocus(h.button ? static_cast<Component*>(h.button) : h.slider);
  if (h.button) {
    pressedButton_ = h.button;
    h.button->pressed_ = true;
  } else if (h.slider) {
    dragged_ = h.slider;
    // The slider jumps to the pointer on the press itself, before any move.
    dragSlider(*h.slider, screenPos);
  }
}

void UISystem::pointerMove(glm::vec2 screenPos) {
  pointer_ = screenPos;
  // Without a press the move only records the position.
  if (!held_) return;
  if (Slider* s = dragged_.get()) dragSlider(*s, screenPos);
  // A held button shows pressed only while the pointer is still over it.
  if (Button* b = pressedButton_.get()) b->pressed_ = buttonAt(screenPos) == b;
}

bool UISystem::pointerUp(glm::vec2 screenPos) {
  pointer_ = screenPos;
  if (!held_) return false;
  held_ = false;
  if (Slider* s = dragged_.get()) dragSlider(*s, screenPos);
  dragged_ = nullptr;
  Button* b = pressedButton_.get();
  // Let go before the click, so code that runs in the click finds no press in progress and may
  // start one.
  pressedButton_ = nullptr;
  if (!b) return false;
  b->pressed_ = false;
  // A click may load a scene or destroy the button: nothing of it is touched afterwards.
  return buttonAt(screenPos) == b && b->click();
}

// Takes the same path as a real pointer, so it also moves the focus and sets a slider. The result
// is true only for a button's click.
bool UISystem::clickAt(glm::vec2 screenPos) {
  pointerDown(screenPos);
  return pointerUp(screenPos);
}

// Tells whether a press at the control's centre would get to it, with the first obstacle as the
// reason. The simple conditions come first and the hit test last, so the later messages can assume
// the earlier ones passed. Only the centre is probed: a control covered there fails even if an
// edge is free.
bool UISystem::reachable(const GameObject& object, std::string* why) const {
  auto fail = [&](const std::string& reason) {
    if (why) *why = object.path() + " " + reason;
    return false;
  };
  Button* button = object.getComponent<Button>();
  Slider* slider = button ? nullptr : object.getComponent<Slider>();
  if (!button && !slider) return fail("is not a button");
  if (!object.activeInHierarchy()) return fail("is inactive");
  if (button ? !button->enabled() : !slider->enabled())
    return fail(button ? "has its Button disabled" : "has its Slider disabled");
  const Canvas* canvas = nullptr;
  const UIRect local = canvasSpaceRect(object, &canvas);
  if (!canvas)
    return fail("is not laid out on a canvas (it or an object above it has no RectTransform)");
  if (!canvas->isActiveAndEnabled()) return fail("is on a hidden canvas");
  const bool interactable = button ? button->interactable : slider->interactable;
  if (!interactable || !groupsInteractable(object)) return fail("is not interactable");
  const UIRect rect = scaled(local, scaleOf(*canvas));
  const glm::vec2 centre = rect.center();
  if (!(rect.width > 0.f && rect.height > 0.f)) return fail("has an empty rect");
  if (!UIRect{0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_)}.contains(centre))
    return fail("lies off the screen at " + where(centre));
  const Hit h = hitAt(centre);
  // Compares the controls, not the target, because the topmost object may be the control's own
  // label or icon.
  if (button ? h.button != button : h.slider != slider) {
    if (!h.target)
      return fail("lets the pointer through at " + where(centre) +
                  " (a canvas group above it does not block raycasts)");
    return fail("is covered by " + h.target->path() + " at " + where(centre));
  }
  return true;
}

bool UISystem::clickObject(const GameObject& object, std::string* why) {
  // reachable accepts sliders too, so they are turned away here first.
  if (!object.getComponent<Button>()) {
    if (why) *why = object.path() + " is not a button";
    return false;
  }
  if (!reachable(object, why)) return false;
  const glm::vec2 centre = screenRect(object).center();
  // Pressing at the centre goes through the normal pointer path, so focus and pressed state change
  // as they would for a player.
  pointerDown(centre);
  return pointerUp(centre);
}

// On two different canvases the draw order decides, otherwise the hierarchy order. The arguments
// are swapped because whatever comes later lies on top.
bool UISystem::above(const GameObject& a, const GameObject& b) const {
  const Canvas* ca = nullptr;
  const Canvas* cb = nullptr;
  canvasSpaceRect(a, &ca);
  canvasSpaceRect(b, &cb);
  if (ca && cb && ca != cb) return drawsBefore(cb, ca);
  return hierarchyBefore(&b.transform(), &a.transform());
}

// Clicks the topmost reachable button whose shortcut has one of these actions, so of two open
// dialogs bound to the same action the upper one answers. False when there is none or the click is
// not taken, which leaves the press to the focus.
bool UISystem::clickShortcut(const std::vector<std::string>& actions) {
  ButtonShortcut* best = nullptr;
  for (ButtonShortcut* s : ButtonShortcut::enabledShortcuts()) {
    if (std::find(actions.begin(), actions.end(), s->action) == actions.end()) continue;
    if (!s->button() || !reachable(s->gameObject())) continue;
    if (!best || above(s->gameObject(), best->gameObject())) best = s;
  }
  // The click may load a scene or destroy the shortcut: nothing of it is touched afterwards.
  return best && best->button()->click();
}

void UISystem::update() {
  const Input& input = Env::input();
  focus_->refresh();
  for (const Input::Press& press : input.presses()) {
    // A press bound to no action does not count as use of the keys.
    if (press.actions.empty()) continue;
    focus_->keysUsed();
    // The shortcut goes first; the focused control sees the press only when no shortcut took it.
    if (!clickShortcut(press.actions)) focus_->press(press.actions);
  }
  // Unscaled time keeps a held key repeating while the game is paused at time scale 0.
  focus_->repeat(input, Env::time().unscaledDeltaTime());
  // A click may have closed the focused control's dialog.
  focus_->refresh();
}

Component* UISystem::focused() const {
  return focus_->focused();
}

// Any component may stand for its object: one that is no control itself is replaced by the Button
// beside it, or else the Slider. With neither, or with null, the focus is set to null.
bool UISystem::setFocus(Component* control) {
  if (control && !dynamic_cast<Button*>(control) && !dynamic_cast<Slider*>(control)) {
    GameObject& go = control->gameObject();
    control = go.getComponent<Button>();
    if (!control) control = go.getComponent<Slider>();
  }
  return focus_->setFocus(control);
}

void UISystem::collectControls(std::vector<std::pair<Component*, int>>& out) const {
  out.clear();
  sortCanvases(nullptr);
  Walk walk;
  walk.controls = &out;
  for (const Canvas* c : sorted_) {
    walkCanvas(*c, walk);
    // Counts canvases in draw order, those without controls included, so a higher layer lies
    // further up.
    ++walk.layer;
  }
}

std::vector<UISystem::FocusTarget> UISystem::focusTargets() const {
  // Run every frame while nothing has the focus: the scratch list keeps a play screen without
  // navigable controls from allocating.
  collectControls(controls_);
  std::vector<FocusTarget> out;
  for (const auto& [control, layer] : controls_) {
    // Safe to hit-test in this loop because the list is already complete and no longer depends on
    // sorted_. Each control costs a full walk of the canvases.
    if (!reachable(control->gameObject())) continue;
    out.push_back({control, screenRect(control->gameObject()), layer});
  }
  return out;
}

std::optional<UISystem::FocusRing> UISystem::focusRing() const {
  Component* c = focus_->focused();
  // No ring while the focus is not shown or the control cannot be reached, for example when a
  // dialog covers it.
  if (!c || !focus_->shown() || !reachable(c->gameObject())) return std::nullopt;
  const Canvas* canvas = nullptr;
  const UIRect local = canvasSpaceRect(c->gameObject(), &canvas);
  if (!canvas) return std::nullopt;
  const float s = scaleOf(*canvas);
  return FocusRing{scaled(local, s), s};
}

// Visits one scene's items from back to front, unlike hit-testing, which covers the canvases of
// all scenes.
void UISystem::visitDrawList(const Scene& scene, const DrawVisitor& visit) const {
  sortCanvases(&scene);
  // A visitor may hit-test, which reuses the scratch list: walk a copy kept in a scratch of its
  // own, so a steady frame does not allocate.
  drawOrder_.assign(sorted_.begin(), sorted_.end());
  Walk walk;
  walk.visit = &visit;
  for (const Canvas* c : drawOrder_) walkCanvas(*c, walk);
}

// The items point at live objects and components, so the list must not be kept past their
// destruction.
std::vector<UISystem::DrawItem> UISystem::drawList(const Scene& scene) const {
  std::vector<DrawItem> items;
  visitDrawList(scene, [&items](const DrawItem& item) { items.push_back(item); });
  return items;
}

}  // namespace od
