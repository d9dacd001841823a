/*
 * Supplies the services that Env's core getters return while a slot is empty, and the setters that
 * fill those slots.
 */
#include "platform/core/Env.h"

#include "platform/core/Input.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace od {

namespace {
// Fallbacks for code running with no engine (tools, some tests): never null.
template <class T>
T& fallback() {
  // Built on first use and then shared, so state written to a fallback is seen by later callers.
  static T instance;
  return instance;
}
}  // namespace

KeyValueStore& Env::fallbackStore() {
  return fallback<KeyValueStore>();
}
Time& Env::fallbackTime() {
  return fallback<Time>();
}
Input& Env::fallbackInput() {
  return fallback<Input>();
}
SceneManager& Env::fallbackScenes() {
  return fallback<SceneManager>();
}

void Env::setStore(KeyValueStore* s) {
  // Only the pointer is stored; the service must outlive its stay in the slot.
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
