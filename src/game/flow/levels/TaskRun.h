#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "game/flow/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace od {

// What a level block works with while one run of the task script performs one task: the game
// controller `gm`, the level, the task number (TaskCounter when the block began), and the steps
// the level stories are told in. Objects are named by their field, as `&homeline9::cutscene`,
// `&GameManager::father` or `&homeline7::bro1` (another level's holder): a holder's fields are
// read through its class's published `instance` at the moment of the step.
//
// Incomplete scene data never stops a run: a step whose field is empty, whose holder was never
// published or whose object lacks what the step needs writes one log line naming the level, the
// task and the field ("level 1 task 0: homeline9.cutscene is empty; step skipped"), does
// nothing, and the block goes on.
class TaskRunBase {
 public:
  TaskRunBase(GameManager& manager, int levelNumber, int taskNumber)
      : gm(manager), level(levelNumber), task(taskNumber) {}
  virtual ~TaskRunBase() = default;

  GameManager& gm;
  const int level;
  const int task;

  // wait n s: `co_await run.wait(8);` (game time: a time scale of 0 holds it).
  WaitForSeconds wait(float seconds) const { return WaitForSeconds{seconds}; }
  // show "text" for n s, on the pop-up GameManager.runtimeinstruction carries.
  void show(const std::string& text, int seconds) const;
  // play "state" on GameManager.PlayerAnim. Write the state as a literal: a test collects the
  // states the blocks play and looks each up on its animator.
  void play(const std::string& state) const;
  // play "state" on another of the controller's animators: `run.play(&GameManager::PlayerAni2,
  // ..)`.
  void play(Ref<Animator> GameManager::*animator, const std::string& state) const;
  // place: the player onto the checkpoint just used.
  void place() const { gm.SetPosRot(); }
  // complete
  void complete() const { gm.LevelComplete(); }
  // The one log line of a step that cannot be done; `what` names the field.
  void missing(std::string_view what, std::string_view why = "is empty") const;

  // The object in a field, or nullptr after the log line.
  template <class C>
  GameObject* object(Ref<GameObject> C::*field) const {
    C* owner = ownerOf<C>();
    if (!owner) return nullptr;
    GameObject* go = (owner->*field).get();
    if (!go) missing(nameOf(*owner, &(owner->*field)));
    return go;
  }
  // Entry `index` of an array field (TaskObjects), or nullptr after the log line.
  template <class C>
  GameObject* object(RefList<GameObject> C::*list, int index) const {
    C* owner = ownerOf<C>();
    if (!owner) return nullptr;
    const RefList<GameObject>& items = owner->*list;
    GameObject* go = index >= 0 && static_cast<std::size_t>(index) < items.size()
                         ? items[static_cast<std::size_t>(index)]
                         : nullptr;
    if (!go) missing(nameOf(*owner, &items) + "[" + std::to_string(index) + "]");
    return go;
  }

  // field on / field off
  template <class C>
  void on(Ref<GameObject> C::*field) const {
    if (GameObject* go = object(field)) go->setActive(true);
  }
  template <class C>
  void off(Ref<GameObject> C::*field) const {
    if (GameObject* go = object(field)) go->setActive(false);
  }
  template <class C>
  void on(RefList<GameObject> C::*list, int index) const {
    if (GameObject* go = object(list, index)) go->setActive(true);
  }
  template <class C>
  void off(RefList<GameObject> C::*list, int index) const {
    if (GameObject* go = object(list, index)) go->setActive(false);
  }
  // put at marker: GameManager.father onto the marker, at its own height, by the placement rule.
  template <class C>
  void putAt(Ref<GameObject> C::*marker) const {
    GameObject* at = object(marker);
    GameObject* father = gm.father.get();
    if (at && !father) missing("GameManager.father");
    if (at && father) GameManager::PlaceOnMarker(*father, *at);
  }
  // play "state" on a character's own animator: `run.play(&dutyline6::thief, "CratePushIdle")`.
  template <class C>
  void play(Ref<GameObject> C::*character, const std::string& state) const {
    if (GameObject* go = object(character)) playOn(*go, describe(character), state);
  }
  // A component of the object in a field, or nullptr after the log line:
  // `if (auto* rb = run.component<Rigidbody>(&dutyline6::bag)) rb->useGravity = true;`
  template <class T, class C>
  T* component(Ref<GameObject> C::*field) const {
    GameObject* go = object(field);
    T* c = go ? go->getComponent<T>() : nullptr;
    if (go && !c) missing(describe(field), std::string("has no ") + T::kTypeName);
    return c;
  }
  // Enables a behaviour by its type name (the component classes of characters live elsewhere):
  // `run.enable(&dutylinelevel3::dutyofficer, "EnemyAI")`.
  template <class C>
  void enable(Ref<GameObject> C::*field, std::string_view typeName) const {
    if (GameObject* go = object(field)) enableOn(*go, describe(field), typeName);
  }

  // A holder class's published instance (or the game controller for GameManager's fields), or
  // nullptr after the log line.
  template <class C>
  C* ownerOf() const {
    if constexpr (std::is_same_v<C, GameManager>) {
      return &gm;
    } else {
      C* holder = C::instance.get();
      if (!holder) missing(std::string(C::kTypeName) + ".instance", "is not published");
      return holder;
    }
  }

 private:
  template <class C, class F>
  std::string describe(F C::*field) const {
    if constexpr (std::is_same_v<C, GameManager>) {
      return nameOf(gm, &(gm.*field));
    } else {
      C* holder = C::instance.get();
      return holder ? nameOf(*holder, &(holder->*field)) : std::string(C::kTypeName);
    }
  }
  // "holder.field", the field found by its address among the owner's listed fields.
  static std::string nameOf(Component& owner, const void* field);
  void playOn(GameObject& character, const std::string& who, const std::string& state) const;
  void enableOn(GameObject& character, const std::string& who, std::string_view typeName) const;
};

// The run of a level whose holder class is H; `holder()` is H's published instance.
template <class H>
class TaskRun final : public TaskRunBase {
 public:
  using TaskRunBase::TaskRunBase;
  H* holder() const { return H::instance.get(); }
};

}  // namespace od
