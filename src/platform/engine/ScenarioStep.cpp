/*
 * Reads the fields of one scenario step and checks them on the way. Each typed reader notes the
 * field's name in read_, tests the value, and either returns it or throws a Fault through fail.
 * When the parser is done, unreadKey compares the step's keys with those notes, so a parser has to
 * call a reader for each field it accepts. has() only looks and leaves no note.
 */
#include "platform/engine/ScenarioStep.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace od {

using nlohmann::json;

namespace {

// A number in a message, short and as written.
std::string shown(const json& v) {
  std::string s = v.dump();
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// A limit in a message: 1, not 1.0.
std::string limit(double d) {
  char buf[32];
  // %g drops trailing zeros and keeps six significant digits: 0.25 stays 0.25, and 1000000 becomes
  // 1e+06.
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

}  // namespace

bool ScenarioStep::has(const char* field) const {
  return step_.contains(field);
}

// Never returns, so the readers go on after a call to it as if their check had passed.
void ScenarioStep::fail(const char* field, const std::string& what) const {
  throw Fault{"\"" + std::string(field) + "\" " + what};
}

const json& ScenarioStep::field(const char* name, const char* expected) {
  read_.insert(name);
  // This test must come before the lookup: operator[] on a const json is undefined for a missing
  // key.
  if (!step_.contains(name)) fail(name, std::string("is missing: ") + expected);
  return step_[name];
}

std::string ScenarioStep::text(const char* name) {
  const json& v = field(name, "a text");
  if (!v.is_string() || v.get_ref<const std::string&>().empty())
    fail(name, "must be a non-empty text, not " + shown(v));
  return v.get<std::string>();
}

double ScenarioStep::number(const char* name, double min, double max) {
  const json& v = field(name, "a number");
  std::string range = "a number from " + limit(min) + " to " + limit(max);
  if (!v.is_number()) fail(name, "must be " + range + ", not " + shown(v));
  double d = v.get<double>();
  if (!std::isfinite(d) || d < min || d > max) fail(name, "must be " + range + ", not " + shown(v));
  return d;
}

double ScenarioStep::number(const char* name, double min, double max, double fallback) {
  // Only a missing field gets the fallback, which is not checked against the range; a null counts
  // as present and is refused.
  if (!has(name)) {
    read_.insert(name);
    return fallback;
  }
  return number(name, min, max);
}

long ScenarioStep::count(const char* name, long min, long max) {
  const json& v = field(name, "a whole number");
  std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  bool ok = false;
  long n = 0;
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    // Compared as unsigned so that a huge value cannot wrap; `max` must not be negative, as the
    // cast would make it enormous. The lower bound waits for the test below: with a range of 1 to
    // 10, 0 passes here and fails there.
    ok = u <= static_cast<std::uint64_t>(max);
    n = ok ? static_cast<long>(u) : 0;
  } else if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    ok = i >= min && i <= max;
    n = ok ? static_cast<long>(i) : 0;
  }
  if (!ok || n < min) fail(name, "must be " + range + ", not " + shown(v));
  return n;
}

bool ScenarioStep::flag(const char* name, bool fallback) {
  if (!has(name)) {
    read_.insert(name);
    return fallback;
  }
  const json& v = field(name, "true or false");
  if (!v.is_boolean()) fail(name, "must be true or false, not " + shown(v));
  return v.get<bool>();
}

glm::vec2 ScenarioStep::point(const char* name) {
  const json& v = field(name, "[x, y]");
  auto finite = [](const json& c) {
    // Checked as a double before narrowing, since converting a value beyond float's range is
    // undefined: 1e39 is refused.
    return c.is_number() && std::isfinite(c.get<double>()) &&
           std::fabs(c.get<double>()) <= static_cast<double>(FLT_MAX);
  };
  if (!v.is_array() || v.size() != 2 || !finite(v[0]) || !finite(v[1]))
    fail(name, "must be [x, y] with two numbers, not " + shown(v));
  return {v[0].get<float>(), v[1].get<float>()};
}

const json& ScenarioStep::value(const char* name) {
  return field(name, "the value expected");
}

Arg ScenarioStep::arg(const char* name) {
  read_.insert(name);
  // A missing argument is no error here, unlike in the readers that go through field().
  if (!has(name)) return {};
  const json& a = step_[name];
  if (a.is_boolean()) return a.get<bool>();
  if (a.is_string()) return a.get<std::string>();
  // 7 becomes an int and 7.0 a float; 3000000000 does not fit an int and falls through to the
  // float branch.
  if (a.is_number_integer()) {
    // Past an int, a whole number can still be an operation's float: the call checks the kind.
    if (a.is_number_unsigned()
            ? a.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
            : a.get<std::int64_t>() >= INT_MIN && a.get<std::int64_t>() <= INT_MAX)
      return a.get<int>();
  }
  if (a.is_number()) {
    double d = a.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX))
      fail(name, "is out of range: " + shown(a));
    return static_cast<float>(d);
  }
  fail(name, "must be a number, true, false or a text, not " + shown(a));
}

std::string ScenarioStep::unreadKey() const {
  // nlohmann::json keeps object keys sorted by default, so with several unread keys the first in
  // that order is reported, not the first as written.
  for (auto it = step_.begin(); it != step_.end(); ++it) {
    const std::string& key = it.key();
    if (!key.empty() && key.front() == '_') continue;
    if (!read_.count(key)) return key;
  }
  return {};
}

}  // namespace od
