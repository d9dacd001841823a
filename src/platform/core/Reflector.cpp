/*
 * Turns a loosely typed argument into the exact alternative an operation takes, so that the thunk
 * in BoundCall can unpack it with std::get. Conversion has to come before the call, because
 * std::get throws when the variant holds another alternative. A missing argument becomes the zero
 * value of the wanted kind, and a refusal leaves the output untouched.
 */
#include "platform/core/Reflector.h"

#include <cmath>

namespace od {

const char* argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::Bool:
      return "a bool";
    case ArgKind::String:
      return "a string";
  }
  return "?";
}

bool coerceArg(const Arg& arg, ArgKind kind, Arg& out) {
  switch (kind) {
    case ArgKind::None:
      out = std::monostate{};
      return true;  // an argument given to an operation without one is ignored
    case ArgKind::Int:
      if (auto* i = std::get_if<int>(&arg)) {
        out = *i;
        return true;
      }
      // A whole float within the int range only: casting 3e9 or infinity to int is undefined.
      if (auto* f = std::get_if<float>(&arg); f && std::isfinite(*f) && std::floor(*f) == *f &&
                                              *f >= -2147483648.f && *f < 2147483648.f) {
        // 2.0 arrives here and gives 2, while 2.5 differs from its floor and is refused. The upper
        // bound is strict because 2147483648 is one above the largest int.
        out = static_cast<int>(*f);
        return true;
      }
      if (std::holds_alternative<std::monostate>(arg)) {
        out = 0;
        return true;
      }
      return false;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&arg)) {
        if (!std::isfinite(*f)) return false;  // nothing a game operation can use
        out = *f;
        return true;
      }
      if (auto* i = std::get_if<int>(&arg)) {
        // Ints beyond 2^24 may be rounded: 16777217 becomes 16777216.
        out = static_cast<float>(*i);
        return true;
      }
      if (std::holds_alternative<std::monostate>(arg)) {
        out = 0.f;
        return true;
      }
      return false;
    case ArgKind::Bool:
      if (auto* b = std::get_if<bool>(&arg)) {
        out = *b;
        return true;
      }
      // Any nonzero int counts as true, but a float is refused, even 1.0.
      if (auto* i = std::get_if<int>(&arg)) {
        out = *i != 0;
        return true;
      }
      if (std::holds_alternative<std::monostate>(arg)) {
        out = false;
        return true;
      }
      return false;
    case ArgKind::String:
      if (auto* s = std::get_if<std::string>(&arg)) {
        out = *s;
        return true;
      }
      if (std::holds_alternative<std::monostate>(arg)) {
        out = std::string();
        return true;
      }
      return false;
  }
  // Reached only when kind holds a value outside the enumerators.
  return false;
}

}  // namespace od
