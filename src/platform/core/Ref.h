#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace od {

class GameObject;
class Component;

// Type-erased side of a reference field, used by the scene loader and the dump.
class RefBase {
 public:
  virtual ~RefBase() = default;
  // Points the reference at `go` (or, for a component reference, at the first component of the
  // right type on it). False when `go` has no such component. nullptr clears it.
  virtual bool assignFrom(GameObject* go) = 0;
  // The object that holds the target, or nullptr when empty or destroyed.
  virtual GameObject* targetObject() const = 0;
  virtual const char* kindName() const = 0;  // "GameObject" or the component type's name
};

// A weak reference to a scene object or component: reads nullptr once the target is destroyed.
template <class T>
class Ref final : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { set(target); }

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const T* other) const { return get() == other; }

  void set(T* target) {
    ptr_ = target;
    token_ = target ? target->token() : std::weak_ptr<const void>{};
  }
  Ref& operator=(T* target) {
    set(target);
    return *this;
  }

  bool assignFrom(GameObject* go) override;
  GameObject* targetObject() const override;
  const char* kindName() const override;

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

// Type-erased side of an array of references.
class RefListBase {
 public:
  virtual ~RefListBase() = default;
  virtual std::size_t size() const = 0;
  virtual void resize(std::size_t n) = 0;
  virtual RefBase& at(std::size_t i) = 0;
};

template <class T>
class RefList final : public RefListBase {
 public:
  std::vector<Ref<T>> items;

  std::size_t size() const override { return items.size(); }
  void resize(std::size_t n) override { items.resize(n); }
  RefBase& at(std::size_t i) override { return items.at(i); }

  T* operator[](std::size_t i) const { return items.at(i).get(); }
  bool empty() const { return items.empty(); }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  void push_back(T* t) { items.emplace_back(t); }
  void clear() { items.clear(); }
};

}  // namespace od
