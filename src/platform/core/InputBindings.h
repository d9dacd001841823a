#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace od {

// One physical input: a keyboard key, a controller button, or one direction of a controller
// axis. Names are stored in lower case: SDL key names ("escape", "left shift"), SDL
// game-controller button names ("a", "start", "dpup") and axis names ("leftx", "righttrigger").
struct InputSource {
  enum class Kind { Key, Button, Axis };
  Kind kind = Kind::Key;
  std::string name;
  int direction = 0;                   // axes: +1 or -1
  std::vector<std::string> modifiers;  // keys: "shift", "ctrl" or "alt" held with it

  bool operator==(const InputSource&) const = default;
};

// Which inputs stand for which named action ("submit", "back", "pause", "jump", "interact",
// "navigate_up", ...), and which controller axes feed the engine axes and the on-screen
// controls' virtual axes. Read from a JSON document; the game's own table is
// assets/input/bindings.json, built into the engine (defaults()). Nothing in a document is
// guessed: an unknown key, button, axis or modifier refuses the whole document with one message.
class InputBindings {
 public:
  // A controller axis feeding an engine or virtual axis, with the sign it is read with.
  struct AxisFeed {
    std::string axis;
    int sign = 1;
    bool operator==(const AxisFeed&) const = default;
  };
  using AxisMap = std::map<std::string, std::vector<AxisFeed>, std::less<>>;
  // Whether a key (by its lower-case name) is held right now.
  using HeldKeys = std::function<bool(std::string_view key)>;

  // The table built into the engine: assets/input/bindings.json as it was at build time.
  static const InputBindings& defaults();

  bool load(const nlohmann::json& doc, std::string& error);
  bool parse(std::string_view text, std::string& error);
  bool loadFile(const std::filesystem::path& file, std::string& error);

  bool has(std::string_view action) const { return actions_.find(action) != actions_.end(); }
  // The inputs bound to an action, in file order (keys, then buttons, then axes); empty when
  // the action is unknown.
  const std::vector<InputSource>& sourcesOf(std::string_view action) const;
  std::vector<std::string> actionNames() const;

  // The actions that a source going down (or held) stands for, in name order. A key binding's
  // modifiers must all be held; when a binding with modifiers matches, the plain bindings of
  // the same key do not ("Shift+Tab" is not also "Tab").
  std::vector<std::string> actionsFor(const InputSource& source, const HeldKeys& held) const;

  // Engine axes ("Horizontal", "Vertical") and virtual axes fed by controller axes.
  const AxisMap& axes() const { return axes_; }
  const AxisMap& virtualAxes() const { return virtualAxes_; }

  // A source as a player reads it on a key cap or a button face: "Esc", "Enter", "Tab", "E",
  // "A", "Start", "LB", "Shift+Tab".
  static std::string displayName(const InputSource& source);
  // "Escape" / "Shift+Tab" as a key, "start" as a controller button, "-lefty" as an axis
  // direction; false with `error` set for a name that is not one.
  static bool parseKey(std::string_view text, InputSource& out, std::string& error);
  static bool parseButton(std::string_view text, InputSource& out, std::string& error);
  static bool parseAxis(std::string_view text, InputSource& out, std::string& error);

 private:
  std::map<std::string, std::vector<InputSource>, std::less<>> actions_;
  AxisMap axes_;
  AxisMap virtualAxes_;
};

}  // namespace od
