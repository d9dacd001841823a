/*
 * Keeps a list of the enabled shortcuts and gives each one a key cap that names its input. start()
 * and update() both go through refreshHint(), which builds the cap the first time it is wanted,
 * then shows, renames or hides it. The click itself is not made here: this code only supplies the
 * list, the action and the button.
 */
#include "platform/ui/ButtonShortcut.h"

#include <algorithm>

#include "platform/core/Env.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace od {

namespace {
std::vector<ButtonShortcut*>& registry() {
  static std::vector<ButtonShortcut*> shortcuts;
  return shortcuts;
}

// The key cap's look, in canvas reference units.
constexpr float kCapHeight = 30.f;
constexpr float kCapFont = 20.f;
constexpr float kCapPadding = 18.f;
constexpr float kCapCharWidth = 11.f;             // a rough DejaVu Sans advance at kCapFont
constexpr float kCapInset = 10.f;                 // from the button's right edge
const char* const kCapPicture = "ui/keycap.png";  // drawn by scripts/make_ui_assets.py
const glm::vec4 kCapTextColour{1.f, 1.f, 1.f, 1.f};

}  // namespace

const std::vector<ButtonShortcut*>& ButtonShortcut::enabledShortcuts() {
  return registry();
}

void ButtonShortcut::onEnable() {
  registry().push_back(this);
}

void ButtonShortcut::onDisable() {
  auto& all = registry();
  // Erasing keeps the others in the order they were enabled.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Button* ButtonShortcut::button() const {
  return getComponent<Button>();
}

std::string ButtonShortcut::shownKey() const {
  if (!hint_ || !hint_->activeSelf() || !hintText_) return {};
  return hintText_->text;
}

void ButtonShortcut::start() {
  // A missing button or binding is only logged; the shortcut stays registered.
  if (!button())
    Log::write("ButtonShortcut on " + gameObject().path() + ": no Button on the object");
  if (!Env::input().bindings().has(action))
    Log::write("ButtonShortcut on " + gameObject().path() + ": no input is bound to \"" + action +
               "\"");
  refreshHint();
}

void ButtonShortcut::update() {
  refreshHint();
}

void ButtonShortcut::buildHint() {
  // Set before the early return, so a shortcut without a scene or RectTransform tries once and not
  // again every frame.
  built_ = true;
  Scene* scene = gameObject().scene();
  if (!scene || !getComponent<RectTransform>()) return;
  GameObject* cap = scene->createObject("KeyHint", &transform());
  cap->layer = gameObject().layer;
  auto* rt = cap->addComponent<RectTransform>();
  // Astride the button's top edge at its right end, clear of a centred label.
  rt->anchorMin = rt->anchorMax = {1.f, 1.f};
  // Pivoting on the right edge makes a wider cap grow leftwards, keeping its right end kCapInset
  // inside the button.
  rt->pivot = {1.f, 0.5f};
  rt->anchoredPosition = {-kCapInset, 0.f};
  // A click on the cap presses the button it belongs to.
  cap->addComponent<Image>()->sprite = Sprite{kCapPicture};
  GameObject* label = scene->createObject("Label", &cap->transform());
  label->layer = gameObject().layer;
  auto* lrt = label->addComponent<RectTransform>();
  lrt->anchorMin = {0.f, 0.f};
  lrt->anchorMax = {1.f, 1.f};
  lrt->sizeDelta = {0.f, 0.f};
  auto* text = label->addComponent<Text>();
  text->fontSize = kCapFont;
  text->color = kCapTextColour;
  text->alignment = Text::MiddleCenter;
  text->wrap = false;
  // The label takes no pointer hits, leaving them to the cap's image beneath it.
  text->raycastTarget = false;
  hint_ = cap;
  hintText_ = text;
}

void ButtonShortcut::refreshHint() {
  Input::Device device = Env::input().lastDevice();
  // Before any device is used the cap names the keyboard key. This also keeps None free to mean
  // "nothing shown" in shownFor_.
  if (device == Input::Device::None) device = Input::Device::Keyboard;
  const bool wanted = showKey && Env::ui().keyHints() && button();
  if (!wanted && !hint_) return;
  if (wanted && !built_) buildHint();
  if (!hint_ || !hintText_) return;
  // An unwanted cap gets an empty name, so it is hidden by the same branch as an action without a
  // key name.
  const std::string name = wanted ? Env::input().keyName(action, device) : std::string();
  if (name.empty()) {
    if (hint_->activeSelf()) hint_->setActive(false);
    // Forgetting the device makes the next showing write the name and size afresh.
    shownFor_ = Input::Device::None;
    return;
  }
  // While the cap is up, only a change of device rewrites its text and width.
  if (shownFor_ == device && hint_->activeSelf()) return;
  shownFor_ = device;
  hintText_->text = name;
  // The width follows the text's byte count: "Esc" gives 18 + 3 * 11 = 51 units.
  if (auto* rt = hint_->getComponent<RectTransform>())
    rt->sizeDelta = {kCapPadding + kCapCharWidth * static_cast<float>(hintText_->text.size()),
                     kCapHeight};
  hint_->setActive(true);
}

}  // namespace od
