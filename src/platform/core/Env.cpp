#include "platform/core/Env.h"

#include "platform/core/Input.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace od {

Env::Slots& Env::slots() {
  static Slots s;
  return s;
}

namespace {
// Fallbacks for code running with no engine (tools, some tests): never null.
template <class T>
T& fallback() {
  static T instance;
  return instance;
}
}  // namespace

KeyValueStore& Env::store() {
  return slots().store ? *slots().store : fallback<KeyValueStore>();
}
Time& Env::time() {
  return slots().time ? *slots().time : fallback<Time>();
}
Input& Env::input() {
  return slots().input ? *slots().input : fallback<Input>();
}
SceneManager& Env::scenes() {
  return slots().scenes ? *slots().scenes : fallback<SceneManager>();
}

void Env::setStore(KeyValueStore* s) {
  slots().store = s;
}
void Env::setTime(Time* t) {
  slots().time = t;
}
void Env::setInput(Input* i) {
  slots().input = i;
}
void Env::setScenes(SceneManager* s) {
  slots().scenes = s;
}

}  // namespace od
