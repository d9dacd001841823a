/*
 * Points a reference at a scene object or at a component on it, and leads back from a reference to
 * the object that holds its target, with the case for T picked at compile time.
 */
#pragma once
// Member definitions of Ref<T>, which need complete GameObject and Component types.
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace od {

template <class T>
bool Ref<T>::assignFrom(GameObject* go) {
  if (!go) {
    set(nullptr);
    return true;
  }
  if constexpr (std::is_same_v<T, GameObject>) {
    set(go);
    return true;
  } else if constexpr (std::is_same_v<T, Transform>) {
    set(&go->transform());
    return true;
  } else {
    // When the lookup yields null, set(c) still runs, so a failed assignment also clears the
    // earlier target.
    T* c = go->getComponent<T>();
    set(c);
    return c != nullptr;
  }
}

template <class T>
GameObject* Ref<T>::targetObject() const {
  T* t = get();
  // get() gives null for an expired token, so gameObject() below is not called on a destroyed
  // target.
  if (!t) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>)
    return t;
  else
    return &t->gameObject();
}

template <class T>
const char* Ref<T>::kindName() const {
  if constexpr (std::is_same_v<T, GameObject>)
    return "GameObject";
  else if constexpr (std::is_same_v<T, Transform>)
    return "Transform";
  else if constexpr (requires { T::kTypeName; })
    return T::kTypeName;
  else
    return "Component";
}

}  // namespace od
