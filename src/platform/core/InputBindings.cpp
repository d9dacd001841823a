/*
 * Turns a JSON bindings document into tables of actions and axis feeds, then answers which actions
 * an input stands for and how it reads to a player. Text goes from loadFile through parse to load,
 * which hands each entry to parseKey, parseButton or parseAxis by the list it sits in. The first
 * bad entry stops the load with one message. Names are lowered while parsing and compared exactly
 * afterwards, so a source passed to actionsFor must already carry a lower-case name.
 */
#include "platform/core/InputBindings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace od {

// assets/input/bindings.json, written into a generated source by the build.
extern const char* const kDefaultBindingsJson;

namespace {

using nlohmann::json;

// Spelled in lower case because parseButton lowers its text before the lookup. A document naming a
// button that is not listed here is refused.
constexpr std::array kButtons = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "misc1",
    "paddle1",
    "paddle2",
    "paddle3",
    "paddle4",
    "touchpad",
};
constexpr std::array kAxes = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

// A modifier as written ("Shift") and the keys that hold it.
struct Modifier {
  const char* name;
  const char* left;
  const char* right;
};
// The first column is the spelling parseKey accepts and stores in a source's modifiers; the other
// two are the key names handed to the HeldKeys callback, so they must match its lower-case names.
constexpr Modifier kModifiers[] = {
    {"shift", "left shift", "right shift"},
    {"ctrl", "left ctrl", "right ctrl"},
    {"alt", "left alt", "right alt"},
};

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
  // char can hold in non-ASCII text.
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

template <std::size_t N>
bool known(const std::array<const char*, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

const Modifier* modifierNamed(std::string_view name) {
  for (const Modifier& m : kModifiers)
    if (name == m.name) return &m;
  return nullptr;
}

bool modifierHeld(std::string_view name, const InputBindings::HeldKeys& held) {
  const Modifier* m = modifierNamed(name);
  // Either side of the keyboard will do. An empty callback counts as nothing held, which also
  // avoids calling an empty std::function, as that would throw.
  return m && held && (held(m->left) || held(m->right));
}

// Keys starting with an underscore are remarks inside the document. They are skipped among
// sections, actions, input kinds and axis names, so none of those can start with one.
bool isNote(const std::string& key) {
  return !key.empty() && key[0] == '_';
}

// Reads ["+leftx", ...] into feeds; false with `error` naming the entry.
bool readFeeds(const json& list, const std::string& where,
               std::vector<InputBindings::AxisFeed>& out, std::string& error) {
  if (!list.is_array()) {
    error = where + ": a list of signed controller axes such as \"+leftx\"";
    return false;
  }
  for (const json& entry : list) {
    InputSource s;
    std::string why;
    if (!entry.is_string() || !InputBindings::parseAxis(entry.get<std::string>(), s, why)) {
      error = where + ": " + (entry.is_string() ? why : "entries are text");
      return false;
    }
    // The parsed direction becomes the feed's sign: "-lefty" is stored as {"lefty", -1}.
    out.push_back({s.name, s.direction});
  }
  return true;
}

bool readAxisMap(const json& doc, const char* key, InputBindings::AxisMap& out,
                 std::string& error) {
  // Both axis sections are optional; a missing one leaves the map empty and is no error.
  if (!doc.contains(key)) return true;
  const json& section = doc[key];
  if (!section.is_object()) {
    error = std::string(key) + ": an object of axis name to controller axes";
    return false;
  }
  for (const auto& [axis, list] : section.items()) {
    if (isNote(axis)) continue;
    if (!readFeeds(list, std::string(key) + "." + axis, out[axis], error)) return false;
  }
  return true;
}

}  // namespace

const InputBindings& InputBindings::defaults() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const InputBindings built = [] {
    InputBindings b;
    std::string error;
    // The build checks the same file (a test loads it), so this only fails on a broken build.
    if (!b.parse(kDefaultBindingsJson, error)) {
      Log::write("input bindings: " + error + "; no action is bound");
      b = InputBindings{};
    }
    return b;
  }();
  return built;
}

bool InputBindings::parseKey(std::string_view text, InputSource& out, std::string& error) {
  out = InputSource{};
  out.kind = InputSource::Kind::Key;
  std::string rest = lower(text);
  // "Shift+Tab": a known modifier before each '+'; "Keypad +" stays a key of its own.
  for (std::size_t plus = rest.find('+'); plus != std::string::npos && plus > 0;
       plus = rest.find('+')) {
    // "Shift+Tab" gives the head "shift", which becomes a modifier, and leaves "tab". In "Keypad
    // +" the head is "keypad ", no modifier, so the text stays whole. "Ctrl++" leaves "+", whose
    // plus sits at position 0 and ends the loop, making it the key itself.
    const std::string head = rest.substr(0, plus);
    if (!modifierNamed(head)) break;
    if (plus + 1 >= rest.size()) {
      rest.clear();  // "Shift+" and nothing held with it
      break;
    }
    out.modifiers.push_back(head);
    rest = rest.substr(plus + 1);
  }
  if (rest.empty()) {
    error = "\"" + std::string(text) + "\" names no key";
    return false;
  }
  out.name = rest;
  return true;
}

bool InputBindings::parseButton(std::string_view text, InputSource& out, std::string& error) {
  out = InputSource{};
  out.kind = InputSource::Kind::Button;
  out.name = lower(text);
  if (!known(kButtons, out.name)) {
    error = "\"" + std::string(text) + "\" is not a controller button (a, b, x, y, start, ...)";
    return false;
  }
  return true;
}

bool InputBindings::parseAxis(std::string_view text, InputSource& out, std::string& error) {
  out = InputSource{};
  out.kind = InputSource::Kind::Axis;
  if (text.empty() || (text[0] != '+' && text[0] != '-')) {
    error = "\"" + std::string(text) + "\" needs a sign: \"+leftx\" or \"-leftx\"";
    return false;
  }
  out.direction = text[0] == '+' ? 1 : -1;
  // A sign on its own leaves an empty name, which the table lookup below refuses.
  out.name = lower(text.substr(1));
  if (!known(kAxes, out.name)) {
    error = "\"" + std::string(text) + "\" is not a controller axis (leftx, lefty, rightx, " +
            "righty, lefttrigger, righttrigger)";
    return false;
  }
  return true;
}

bool InputBindings::load(const json& doc, std::string& error) {
  // Filled aside and moved into this object only after everything has been accepted, so a refused
  // document leaves the current bindings as they were.
  InputBindings read;
  if (!doc.is_object() || !doc.contains("actions") || !doc["actions"].is_object()) {
    error = "bindings are {\"actions\": {NAME: {\"keys\": [...], \"buttons\": [...]}}}";
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    (void)value;
    // Refusing other sections makes a misspelt one show up as an error instead of leaving its
    // inputs silently unbound.
    if (!isNote(key) && key != "actions" && key != "axes" && key != "virtualAxes") {
      error = "unknown key \"" + key + "\"";
      return false;
    }
  }
  for (const auto& [action, spec] : doc["actions"].items()) {
    if (isNote(action)) continue;
    const std::string where = "actions." + action;
    if (!spec.is_object()) {
      error = where + ": an object of \"keys\", \"buttons\" and \"axes\"";
      return false;
    }
    // The entry is created even if no input follows, so has() is true for an action with an empty
    // object and sourcesOf() returns an empty list.
    std::vector<InputSource>& sources = read.actions_[action];
    for (const auto& [kind, list] : spec.items()) {
      if (isNote(kind)) continue;
      auto parser = kind == "keys"      ? &InputBindings::parseKey
                    : kind == "buttons" ? &InputBindings::parseButton
                    : kind == "axes"    ? &InputBindings::parseAxis
                                        : nullptr;
      if (!parser) {
        error = where + ": unknown key \"" + kind + "\"";
        return false;
      }
      if (!list.is_array()) {
        error = where + "." + kind + ": a list of names";
        return false;
      }
      for (const json& entry : list) {
        InputSource s;
        // Preset for an entry that is not text: the test below then stops before the parser could
        // write a reason.
        std::string why = "entries are text";
        if (!entry.is_string() || !parser(entry.get<std::string>(), s, why)) {
          error = where + "." + kind + ": " + why;
          return false;
        }
        sources.push_back(std::move(s));
      }
    }
  }
  if (!readAxisMap(doc, "axes", read.axes_, error) ||
      !readAxisMap(doc, "virtualAxes", read.virtualAxes_, error))
    return false;
  *this = std::move(read);
  return true;
}

bool InputBindings::parse(std::string_view text, std::string& error) {
  // With exceptions switched off, malformed text comes back as a discarded value, which is tested
  // next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "invalid JSON";
    return false;
  }
  return load(doc, error);
}

bool InputBindings::loadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!parse(text.str(), error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

const std::vector<InputSource>& InputBindings::sourcesOf(std::string_view action) const {
  // One shared empty list, so an unknown action can still be answered by reference.
  static const std::vector<InputSource> none;
  auto it = actions_.find(action);
  return it == actions_.end() ? none : it->second;
}

std::vector<std::string> InputBindings::actionNames() const {
  std::vector<std::string> names;
  for (const auto& [name, sources] : actions_) names.push_back(name);
  return names;
}

// Sorts matching actions into those matched through a held modifier and those matched plainly, and
// returns the plain ones only if no chord matched. With "Tab" bound to one action and "Shift+Tab"
// to another, Tab with Left Shift held returns just the second. Name order comes from walking the
// sorted map.
std::vector<std::string> InputBindings::actionsFor(const InputSource& source,
                                                   const HeldKeys& held) const {
  std::vector<std::string> plain;
  std::vector<std::string> chorded;
  for (const auto& [action, sources] : actions_) {
    bool plainMatch = false;
    bool chordMatch = false;
    for (const InputSource& b : sources) {
      if (b.kind != source.kind || b.name != source.name) continue;
      // Axis bindings carry no modifiers; the direction decides, so "+leftx" does not match a push
      // to "-leftx".
      if (b.kind == InputSource::Kind::Axis) {
        plainMatch = plainMatch || b.direction == source.direction;
        continue;
      }
      // True for an empty list, so a plain binding matches whatever modifiers are held. The
      // modifiers of the source passed in are not looked at.
      const bool all = std::all_of(b.modifiers.begin(), b.modifiers.end(),
                                   [&](const std::string& m) { return modifierHeld(m, held); });
      if (!all) continue;
      (b.modifiers.empty() ? plainMatch : chordMatch) = true;
    }
    // An action bound both ways to the same key is listed once, as a chord.
    if (chordMatch)
      chorded.push_back(action);
    else if (plainMatch)
      plain.push_back(action);
  }
  return chorded.empty() ? plain : chorded;
}

std::string InputBindings::displayName(const InputSource& source) {
  // Capitalises the first letter and each one after a space: "page up" becomes "Page Up".
  auto title = [](std::string s) {
    bool start = true;
    for (char& ch : s) {
      if (start) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      start = ch == ' ';
    }
    return s;
  };
  if (source.kind == InputSource::Kind::Key) {
    // Left and right modifier keys share one label here. A key without an entry falls back to its
    // capitalised name.
    static const std::map<std::string, std::string, std::less<>> shortNames = {
        {"escape", "Esc"},
        {"return", "Enter"},
        {"keypad enter", "Enter"},
        {"space", "Space"},
        {"left shift", "Shift"},
        {"right shift", "Shift"},
        {"left ctrl", "Ctrl"},
        {"right ctrl", "Ctrl"},
        {"backspace", "Bksp"},
        {"ac back", "Back"},
        {"up", "Up"},
        {"down", "Down"},
        {"left", "Left"},
        {"right", "Right"},
    };
    std::string out;
    for (const std::string& m : source.modifiers) out += title(m) + "+";
    auto it = shortNames.find(source.name);
    return out + (it != shortNames.end() ? it->second : title(source.name));
  }
  if (source.kind == InputSource::Kind::Button) {
    static const std::map<std::string, std::string, std::less<>> faces = {
        {"a", "A"},
        {"b", "B"},
        {"x", "X"},
        {"y", "Y"},
        {"back", "Back"},
        {"guide", "Guide"},
        {"start", "Start"},
        {"leftstick", "LS"},
        {"rightstick", "RS"},
        {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},
        {"dpup", "D-pad Up"},
        {"dpdown", "D-pad Down"},
        {"dpleft", "D-pad Left"},
        {"dpright", "D-pad Right"},
    };
    auto it = faces.find(source.name);
    return it != faces.end() ? it->second : title(source.name);
  }
  // The direction is dropped: "+leftx" and "-leftx" both read "Left Stick". Every name parseAxis
  // accepts has an entry, so the fallback serves only sources built another way.
  static const std::map<std::string, std::string, std::less<>> axes = {
      {"leftx", "Left Stick"},   {"lefty", "Left Stick"}, {"rightx", "Right Stick"},
      {"righty", "Right Stick"}, {"lefttrigger", "LT"},   {"righttrigger", "RT"},
  };
  auto it = axes.find(source.name);
  return it != axes.end() ? it->second : source.name;
}

}  // namespace od
