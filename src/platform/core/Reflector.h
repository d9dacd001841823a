#pragma once
#include <cstring>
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

// An operation bound to the object it runs on, as reflect() lists it: the object, the member
// function and a thunk that unpacks the argument. Small and trivially copyable, so finding an
// operation, keeping it and calling it allocate nothing. It does not keep the object alive.
class BoundCall {
 public:
  BoundCall() = default;

  template <class C, class R, class... Args>
  static BoundCall bind(C* self, R (C::*fn)(Args...)) {
    using Fn = R (C::*)(Args...);
    static_assert(sizeof(Fn) <= sizeof(fn_), "member function pointer larger than expected");
    BoundCall b;
    b.self_ = self;
    std::memcpy(b.fn_, &fn, sizeof(Fn));
    b.thunk_ = [](const BoundCall& bound, const Arg& arg) {
      Fn f;
      std::memcpy(&f, bound.fn_, sizeof(Fn));
      C* target = static_cast<C*>(bound.self_);
      if constexpr (sizeof...(Args) == 0)
        (target->*f)();
      else
        (target->*f)(std::get<std::remove_cvref_t<Args>...>(arg));
    };
    return b;
  }

  // `arg` must hold the alternative the operation takes (see coerceArg).
  void operator()(const Arg& arg) const { thunk_(*this, arg); }
  explicit operator bool() const { return thunk_ != nullptr; }

 private:
  using Thunk = void (*)(const BoundCall&, const Arg&);
  void* self_ = nullptr;
  alignas(void*) unsigned char fn_[2 * sizeof(void*)] = {};
  Thunk thunk_ = nullptr;
};

// A component lists its public fields and bindable operations once, in `reflect`; every tool
// that needs them (loader, dump, events, scenarios) is a Reflector visiting that list.
class Reflector {
 public:
  virtual ~Reflector() = default;
  virtual void field(std::string_view name, FieldPtr ptr) = 0;
  // Only visitors that call operations need these; the default ignores them.
  virtual bool wantsMethods() const { return false; }
  // A visitor overrides one of the two. The bound form allocates nothing; by default it is
  // handed on as a std::function.
  virtual void boundMethod(std::string_view name, ArgKind kind, const BoundCall& call) {
    method(name, kind, std::function<void(const Arg&)>(call));
  }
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
    if (wantsMethods()) boundMethod(name, ArgKind::None, BoundCall::bind(self, fn));
  }
  template <class C>
  void method(std::string_view name, C* self, void (C::*fn)(int)) {
    if (wantsMethods()) boundMethod(name, ArgKind::Int, BoundCall::bind(self, fn));
  }
  template <class C>
  void method(std::string_view name, C* self, void (C::*fn)(float)) {
    if (wantsMethods()) boundMethod(name, ArgKind::Float, BoundCall::bind(self, fn));
  }
  template <class C>
  void method(std::string_view name, C* self, void (C::*fn)(bool)) {
    if (wantsMethods()) boundMethod(name, ArgKind::Bool, BoundCall::bind(self, fn));
  }
  template <class C>
  void method(std::string_view name, C* self, void (C::*fn)(const std::string&)) {
    if (wantsMethods()) boundMethod(name, ArgKind::String, BoundCall::bind(self, fn));
  }
};

// Converts `arg` to what an operation of `kind` takes (an int given to a float operation, a
// whole float within the int range to an int operation). False when it cannot, also for a
// float that is not finite.
bool coerceArg(const Arg& arg, ArgKind kind, Arg& out);

}  // namespace od
