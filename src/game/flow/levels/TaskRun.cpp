/*
 * Carries out the steps that need more than switching an object, and turns absent scene data into
 * a log line. Each step looks up its target as it runs and, finding none, returns through
 * missing(), so the level's routine carries on with its next step. Fields arrive as member
 * pointers, which hold no name, so nameOf recovers one by matching the field's address against
 * those the component lists in reflect().
 */
#include "game/flow/levels/TaskRun.h"

#include <string>
#include <variant>

#include "game/flow/RunTimeInst.h"
#include "platform/core/Log.h"

namespace od {

namespace {
// Finds the name under which a component lists the field at an address.
struct FieldNamer final : Reflector {
  const void* address = nullptr;
  std::string found;
  void field(std::string_view name, FieldPtr ptr) override {
    // Fields come as pointers of differing types; as plain addresses they can all be compared with
    // the one sought.
    const void* at = std::visit([](auto* p) { return static_cast<const void*>(p); }, ptr);
    if (at == address && found.empty()) found = name;
  }
};
}  // namespace

std::string TaskRunBase::nameOf(Component& owner, const void* field) {
  FieldNamer namer;
  namer.address = field;
  owner.reflect(namer);
  // A field that reflect() does not list still gives a usable line, such as "homeline9.?".
  return std::string(owner.typeName()) + "." + (namer.found.empty() ? "?" : namer.found);
}

void TaskRunBase::missing(std::string_view what, std::string_view why) const {
  Log::write("level " + std::to_string(level) + " task " + std::to_string(task) + ": " +
             std::string(what) + " " + std::string(why) + "; step skipped");
}

void TaskRunBase::show(const std::string& text, int seconds) const {
  GameObject* popUp = gm.runtimeinstruction.get();
  RunTimeInst* inst = popUp ? popUp->getComponent<RunTimeInst>() : nullptr;
  // An empty field and a pop-up lacking its component are reported apart, since they are mended in
  // different places.
  if (!popUp) return missing("GameManager.runtimeinstruction");
  if (!inst) return missing("GameManager.runtimeinstruction", "has no RunTimeInst");
  inst->ShowInst(text, seconds);
}

void TaskRunBase::play(const std::string& state) const {
  play(&GameManager::PlayerAnim, state);
}

void TaskRunBase::play(Ref<Animator> GameManager::*animator, const std::string& state) const {
  Animator* a = (gm.*animator).get();
  if (!a) return missing(nameOf(gm, &(gm.*animator)));
  a->play(state);
}

void TaskRunBase::playOn(GameObject& character, const std::string& who,
                         const std::string& state) const {
  Animator* a = character.getComponentInChildren<Animator>(true);
  if (!a) return missing(who, "has no Animator");
  a->play(state);
}

void TaskRunBase::enableOn(GameObject& character, const std::string& who,
                           std::string_view typeName) const {
  Component* c = character.getComponent(typeName);
  if (!c) return missing(who, "has no " + std::string(typeName));
  c->setEnabled(true);
}

}  // namespace od
