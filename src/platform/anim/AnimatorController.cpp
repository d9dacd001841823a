/*
 * Turns JSON text into a checked AnimatorController and answers the lookups and curve samples made
 * on it. load() looks in a process-wide cache first; on a miss it reads the file and hands the
 * text to parse(), which runs build() on the JSON tree. The build() helpers throw at the first
 * fault, and parse() turns that into a message and a null result. Sections are read in the order
 * parameters, states, default state, transitions, because the later ones are checked against the
 * earlier. The cache is shared between threads behind one mutex and remembers failures as well as
 * successes.
 */
#include "platform/anim/AnimatorController.h"

#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace od {

namespace {
using json = nlohmann::json;

// Thrown by fail() and caught in parse(); `what` is the finished message with its location in
// front.
struct Fault {
  std::string what;
};

// An empty `where` stands for the root object and leaves out the "place: " prefix. Because this
// never returns, kindOf(), propertyOf() and modeOf() can end on a call to it without a return
// value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw Fault{where.empty() ? what : where + ": " + what};
}

// Nothing is guessed: a misspelt key is a fault, not a silently ignored setting.
void onlyKeys(const json& o, const std::set<std::string>& allowed, const std::string& where) {
  // build() sends each object through here before looking up its keys, so need() and the find()
  // calls can rely on having an object.
  if (!o.is_object()) fail(where, "expected an object, got " + o.dump());
  for (auto it = o.begin(); it != o.end(); ++it)
    if (!allowed.count(it.key())) fail(where, "unknown key \"" + it.key() + "\"");
}

// The reference points into the parsed document, so it holds only as long as build()'s `root`
// does.
const json& need(const json& o, const char* key, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) fail(where, std::string("missing \"") + key + "\"");
  return *it;
}

std::string text(const json& v, const std::string& where) {
  if (!v.is_string()) fail(where, "expected a string, got " + v.dump());
  return v.get<std::string>();
}

// Whole numbers pass too: a length written as 2 becomes 2.f.
float number(const json& v, const std::string& where) {
  if (!v.is_number()) fail(where, "expected a number, got " + v.dump());
  return v.get<float>();
}

glm::vec3 vec3(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    fail(where, "expected [x, y, z], got " + v.dump());
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

AnimatorController::ParamKind kindOf(const std::string& s, const std::string& where) {
  using K = AnimatorController::ParamKind;
  if (s == "bool") return K::Bool;
  if (s == "float") return K::Float;
  if (s == "int") return K::Int;
  if (s == "trigger") return K::Trigger;
  fail(where, "unknown parameter type \"" + s + "\" (bool, float, int or trigger)");
}

AnimatorController::Property propertyOf(const std::string& s, const std::string& where) {
  using P = AnimatorController::Property;
  if (s == "position") return P::Position;
  if (s == "rotation") return P::Rotation;
  if (s == "scale") return P::Scale;
  fail(where, "unknown property \"" + s + "\" (position, rotation or scale)");
}

// Which condition modes make sense for which parameter kind.
AnimatorController::Mode modeOf(const std::string& s, AnimatorController::ParamKind kind,
                                const std::string& where) {
  using K = AnimatorController::ParamKind;
  using M = AnimatorController::Mode;
  struct Row {
    const char* name;
    M mode;
    std::set<K> kinds;
  };
  // `kinds` ties each mode to the parameter types it can test, so a float can be compared with
  // greater or less but not with equals.
  static const Row rows[] = {{"true", M::True, {K::Bool}},
                             {"false", M::False, {K::Bool}},
                             {"greater", M::Greater, {K::Float, K::Int}},
                             {"less", M::Less, {K::Float, K::Int}},
                             {"equals", M::Equals, {K::Int}},
                             {"set", M::Set, {K::Trigger}}};
  for (const Row& r : rows)
    if (s == r.name) {
      // The name is matched before the type, so "equals" on a float parameter is reported as not
      // applying, not as an unknown condition.
      if (!r.kinds.count(kind))
        fail(where, "\"" + s + "\" does not apply to this parameter's type");
      return r.mode;
    }
  fail(where, "unknown condition \"" + s + "\"");
}

// Fills a new controller section by section. A fault leaves by exception, so a half-filled
// controller is released on the way out and never reaches a caller. Only "states" is required; the
// other sections may be absent.
std::shared_ptr<AnimatorController> build(const json& root) {
  auto c = std::make_shared<AnimatorController>();
  // "_note" is accepted but never read, which leaves room for a remark at the root; nested objects
  // do not accept it.
  onlyKeys(root, {"parameters", "states", "defaultState", "transitions", "_note"}, "");

  if (auto it = root.find("parameters"); it != root.end()) {
    if (!it->is_array()) fail("parameters", "expected an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& p = (*it)[i];
      std::string where = "parameters[" + std::to_string(i) + "]";
      onlyKeys(p, {"name", "type", "default"}, where);
      AnimatorController::Parameter out;
      out.name = text(need(p, "name", where), where + ".name");
      if (out.name.empty()) fail(where, "empty name");
      // Searches the parameters added so far, so it is the second of two equal names that gets
      // reported.
      if (c->parameter(out.name)) fail(where, "parameter \"" + out.name + "\" twice");
      out.kind = kindOf(text(need(p, "type", where), where + ".type"), where + ".type");
      if (auto d = p.find("default"); d != p.end()) {
        using K = AnimatorController::ParamKind;
        // Every kind shares the one float `value`: a default of true is kept as 1, false as 0, and
        // without a default it stays 0.
        if (out.kind == K::Bool || out.kind == K::Trigger) {
          if (!d->is_boolean()) fail(where + ".default", "expected true or false");
          out.value = d->get<bool>() ? 1.f : 0.f;
        } else if (out.kind == K::Int) {
          // 3.0 is refused as well as 3.5, since the JSON library holds both as floating-point
          // numbers.
          if (!d->is_number_integer()) fail(where + ".default", "expected a whole number");
          out.value = static_cast<float>(d->get<int>());
        } else {
          out.value = number(*d, where + ".default");
        }
      }
      c->parameters.push_back(out);
    }
  }

  const json& states = need(root, "states", "");
  // At least one state is needed for the front() call that picks the default state below.
  if (!states.is_array() || states.empty()) fail("states", "expected a non-empty array");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const json& s = states[i];
    std::string where = "states[" + std::to_string(i) + "]";
    onlyKeys(s, {"name", "length", "loop", "tracks"}, where);
    AnimatorController::State st;
    st.name = text(need(s, "name", where), where + ".name");
    if (st.name.empty()) fail(where, "empty name");
    where = "state \"" + st.name + "\"";
    // From here on messages name the state and no longer its index, which is easier to find in a
    // long file.
    if (c->state(st.name)) fail(where, "defined twice");
    if (auto l = s.find("length"); l != s.end()) st.length = number(*l, where + ".length");
    // The length must be settled before the tracks are read, because key times are checked against
    // it. Without "length" the default of 1 second applies, so keys must then lie in 0..1.
    if (!(st.length > 0.f)) fail(where + ".length", "must be above 0");
    if (auto l = s.find("loop"); l != s.end()) {
      if (!l->is_boolean()) fail(where + ".loop", "expected true or false");
      st.loop = l->get<bool>();
    }
    if (auto t = s.find("tracks"); t != s.end()) {
      if (!t->is_array()) fail(where + ".tracks", "expected an array");
      for (std::size_t k = 0; k < t->size(); ++k) {
        const json& tr = (*t)[k];
        std::string tw = where + ".tracks[" + std::to_string(k) + "]";
        onlyKeys(tr, {"path", "property", "keys"}, tw);
        AnimatorController::Track track;
        // Without "path" the track keeps "", the animated object itself.
        if (auto p = tr.find("path"); p != tr.end()) track.path = text(*p, tw + ".path");
        track.property = propertyOf(text(need(tr, "property", tw), tw), tw);
        // One path may have a position track and a rotation track, but not two of the same
        // property: State::track() returns the first match, so a second would never be found.
        if (st.track(track.path, track.property)) fail(tw, "the same path and property twice");
        const json& keys = need(tr, "keys", tw);
        if (!keys.is_array() || keys.empty()) fail(tw + ".keys", "expected a non-empty array");
        for (std::size_t n = 0; n < keys.size(); ++n) {
          std::string kw = tw + ".keys[" + std::to_string(n) + "]";
          onlyKeys(keys[n], {"time", "value"}, kw);
          AnimatorController::Key key;
          key.time = number(need(keys[n], "time", kw), kw + ".time");
          key.value = vec3(need(keys[n], "value", kw), kw + ".value");
          // Both ends are allowed: in a state of length 2, keys at 0 and at 2 pass and one at 2.5
          // does not.
          if (key.time < 0.f || key.time > st.length)
            fail(kw + ".time", "outside the state's 0.." + std::to_string(st.length) + " s");
          // Times must rise strictly. Track::sample() divides by the gap between neighbouring
          // keys, and two equal times would make that gap zero.
          if (!track.keys.empty() && key.time <= track.keys.back().time)
            fail(kw + ".time", "keys must go forward in time");
          track.keys.push_back(key);
        }
        st.tracks.push_back(std::move(track));
      }
    }
    c->states.push_back(std::move(st));
  }

  // The first state listed is the default unless the file names another, which must then exist.
  c->defaultState = c->states.front().name;
  if (auto d = root.find("defaultState"); d != root.end()) {
    c->defaultState = text(*d, "defaultState");
    if (!c->state(c->defaultState)) fail("defaultState", "no state \"" + c->defaultState + "\"");
  }

  if (auto it = root.find("transitions"); it != root.end()) {
    if (!it->is_array()) fail("transitions", "expected an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& t = (*it)[i];
      std::string where = "transitions[" + std::to_string(i) + "]";
      onlyKeys(t, {"from", "to", "duration", "exitTime", "conditions"}, where);
      AnimatorController::Transition tr;
      tr.from = text(need(t, "from", where), where + ".from");
      tr.to = text(need(t, "to", where), where + ".to");
      // "any" is accepted as a source without a state lookup; as a target it is looked up like
      // other names.
      if (tr.from != "any" && !c->state(tr.from))
        fail(where + ".from", "no state \"" + tr.from + "\"");
      if (!c->state(tr.to)) fail(where + ".to", "no state \"" + tr.to + "\"");
      if (auto d = t.find("duration"); d != t.end()) tr.duration = number(*d, where + ".duration");
      if (tr.duration < 0.f) fail(where + ".duration", "must not be negative");
      // The key's presence sets the flag, so an exit time of 0 stays distinct from having none.
      if (auto e = t.find("exitTime"); e != t.end()) {
        tr.hasExitTime = true;
        tr.exitTime = number(*e, where + ".exitTime");
        if (tr.exitTime < 0.f) fail(where + ".exitTime", "must not be negative");
      }
      if (auto cs = t.find("conditions"); cs != t.end()) {
        if (!cs->is_array()) fail(where + ".conditions", "expected an array");
        for (std::size_t n = 0; n < cs->size(); ++n) {
          const json& cj = (*cs)[n];
          std::string cw = where + ".conditions[" + std::to_string(n) + "]";
          onlyKeys(cj, {"parameter", "is", "value"}, cw);
          AnimatorController::Condition cond;
          cond.parameter = text(need(cj, "parameter", cw), cw + ".parameter");
          // Points into c->parameters, which is complete by now; a later push_back there could
          // leave the pointer dangling.
          const AnimatorController::Parameter* p = c->parameter(cond.parameter);
          if (!p) fail(cw, "no parameter \"" + cond.parameter + "\"");
          cond.mode = modeOf(text(need(cj, "is", cw), cw + ".is"), p->kind, cw);
          using M = AnimatorController::Mode;
          // Comparing modes must have a "value"; for true, false and set a "value" is a fault, so
          // a number that would have no effect is not overlooked.
          if (cond.mode == M::Greater || cond.mode == M::Less || cond.mode == M::Equals)
            cond.value = number(need(cj, "value", cw), cw + ".value");
          else if (cj.contains("value"))
            fail(cw, "\"value\" has no meaning here");
          tr.conditions.push_back(cond);
        }
      }
      // Neither would make a transition that fires every frame.
      if (tr.conditions.empty() && !tr.hasExitTime) fail(where, "needs conditions or an exit time");
      c->transitions.push_back(std::move(tr));
    }
  }

  // Gathers each distinct path and property pair over all states, in order of first appearance.
  // Two states that both rotate "Head" give one channel; a state that also moves "Head" adds a
  // second.
  for (const AnimatorController::State& s : c->states)
    for (const AnimatorController::Track& t : s.tracks) {
      bool known = false;
      for (const AnimatorController::Channel& ch : c->channels)
        known = known || (ch.path == t.path && ch.property == t.property);
      if (!known) c->channels.push_back({t.path, t.property});
    }
  return c;
}

// The static inside the function is created on first call, so load() works even during another
// file's static initialisation. Hold this mutex for each use of cache().
std::mutex& cacheMutex() {
  static std::mutex m;
  return m;
}
// Keyed by the full file path, so the same name under two asset folders gives two entries. A null
// value marks a file that failed to load.
std::map<std::string, std::shared_ptr<const AnimatorController>>& cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> c;
  return c;
}
}  // namespace

// With keys of value 10 at 0 s and 30 at 2 s, 0.5 s gives f = 0.25 and so 10 + 20 * 0.25 = 15 in
// that component. Each component is blended on its own, Euler angles included, so 350 to 10
// degrees turns back through 180. A track without keys gives zero.
glm::vec3 AnimatorController::Track::sample(float seconds) const {
  if (keys.empty()) return glm::vec3(0.f);
  if (seconds <= keys.front().time) return keys.front().value;
  // Finds the first key at or after `seconds`. Times up to the first key have already returned, so
  // the key before it lies earlier and f falls in 0..1.
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (seconds <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float f = (seconds - a.time) / (b.time - a.time);
      return a.value + (b.value - a.value) * f;
    }
  }
  return keys.back().value;
}

// The pointer aims into `tracks` and is valid only while this State lives and its list is
// unchanged. build() relies on null to mean that the pair is still free.
const AnimatorController::Track* AnimatorController::State::track(const std::string& path,
                                                                  Property property) const {
  for (const Track& t : tracks)
    if (t.path == path && t.property == property) return &t;
  return nullptr;
}

// Names match exactly, case included. The result points into `states`, so it must not outlive the
// controller; holders keep the shared_ptr alongside it.
const AnimatorController::State* AnimatorController::state(const std::string& name) const {
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorController::Parameter* AnimatorController::parameter(const std::string& name) const {
  for (const Parameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// On success `error` is left untouched, so test the returned pointer and not the text. `error` may
// be null when the reason is not wanted.
std::shared_ptr<const AnimatorController> AnimatorController::parse(const std::string& source,
                                                                    std::string* error) {
  // The false turns off the library's parse exceptions; bad syntax comes back as a discarded value
  // instead.
  json root = json::parse(source, nullptr, false);
  if (root.is_discarded()) {
    if (error) *error = "not valid JSON";
    return nullptr;
  }
  // Fault comes from the checks in build(), json::exception from the library's own access and
  // conversion calls. Both end as a message and null.
  try {
    return build(root);
  } catch (const Fault& f) {
    if (error) *error = f.what;
  } catch (const json::exception& e) {
    if (error) *error = e.what();
  }
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(
    const std::filesystem::path& assetDir, const std::string& name) {
  std::string shown = "animations/" + name + ".json";
  std::filesystem::path file = assetDir / "animations" / (name + ".json");
  // Held through reading and parsing, so two threads asking for the same file read it once and
  // share one instance. parse() does not take this mutex; if it did, it would deadlock.
  std::lock_guard lock(cacheMutex());
  auto found = cache().find(file.string());
  // A stored null counts as a hit too, so a failed file is neither read nor logged again until
  // clearCache().
  if (found != cache().end()) return found->second;

  std::shared_ptr<const AnimatorController> loaded;
  std::string error;
  // A name must stay a file name inside animations/.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    error = "not a controller name";
  } else {
    // Binary mode hands the bytes to the parser without line-ending conversion.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      error = "not found";
    } else {
      std::stringstream ss;
      ss << in.rdbuf();
      loaded = parse(ss.str(), &error);
    }
  }
  if (!loaded)
    Log::write("Animator controller " + shown + ": " + error + "; the state list stands in");
  // Stored even when null, which is what keeps the log to one line per failure.
  cache()[file.string()] = loaded;
  return loaded;
}

// Controllers already handed out live on through their shared_ptr; only later load() calls read
// the files again.
void AnimatorController::clearCache() {
  std::lock_guard lock(cacheMutex());
  cache().clear();
}

}  // namespace od
