#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/AssetRef.h"
#include "platform/core/Ref.h"

namespace od {

class Event;

// The argument of an operation called by name (button click lists, scene events, scenarios).
using Arg = std::variant<std::monostate, int, float, bool, std::string>;
enum class ArgKind { None, Int, Float, Bool, String };
const char* argKindName(ArgKind kind);

// Every kind of field a component can declare for the scene loader, the dump and the inspector.
using FieldPtr =
    std::variant<bool*, int*, float*, std::string*, glm::vec2*, glm::vec3*, glm::vec4*, RefBase*,
                 RefListBase*, Event*, std::vector<int>*, std::vector<float>*,
                 std::vector<std::string>*, std::vector<glm::vec3>*, std::vector<bool>*, AssetRef*,
                 std::vector<AssetRef>*>;

// A component lists its public fields and bindable operations once, in `reflect`; every tool
// that needs them (loader, dump, events, scenarios) is a Reflector visiting that list.
class Reflector {
 public:
  virtual ~Reflector() = default;
  virtual void field(std::string_view name, FieldPtr ptr) = 0;
  // Only visitors that call operations need these; the default ignores them.
  virtual bool wantsMethods() const { return false; }
  virtual void method(std::string_view name, ArgKind kind, std::function<void(const Arg&)> call) {
    (void)name;
    (void)kind;
    (void)call;
  }

  template <class T>
  void field(std::string_view name, Ref<T>& ref) {
    field(name, FieldPtr(static_cast<RefBase*>(&ref)));
  }
  template <class T>
  void field(std::string_view name, RefList<T>& list) {
    field(name, FieldPtr(static_cast<RefListBase*>(&list)));
  }
  template <class T>
  requires std::is_constructible_v<FieldPtr, T*>
  void field(std::string_view name, T& value) { field(name, FieldPtr(&value)); }

  template <class C>
  void method(std::string_view name, C* self, void (C::*fn)()) {
    if (wantsMethods()) method(name, ArgKind::None, [self, fn](const Arg&) { (self->*fn)(); });
  }
  template <class C>
  void method(std::string_view name, C* self, void (C::*fn)(int)) {
    if (wantsMethods())
      method(name, ArgKind::Int, [self, fn](const Arg& a) { (self->*fn)(std::get<int>(a)); });
  }
  template <class C>
  void method(std::string_view name, C* self, void (C::*fn)(float)) {
    if (wantsMethods())
      method(name, ArgKind::Float, [self, fn](const Arg& a) { (self->*fn)(std::get<float>(a)); });
  }
  template <class C>
  void method(std::string_view name, C* self, void (C::*fn)(bool)) {
    if (wantsMethods())
      method(name, ArgKind::Bool, [self, fn](const Arg& a) { (self->*fn)(std::get<bool>(a)); });
  }
  template <class C>
  void method(std::string_view name, C* self, void (C::*fn)(const std::string&)) {
    if (wantsMethods())
      method(name, ArgKind::String,
             [self, fn](const Arg& a) { (self->*fn)(std::get<std::string>(a)); });
  }
};

// Converts `arg` to what an operation of `kind` takes (an int given to a float operation, a
// whole float within the int range to an int operation). False when it cannot, also for a
// float that is not finite.
bool coerceArg(const Arg& arg, ArgKind kind, Arg& out);

}  // namespace od
