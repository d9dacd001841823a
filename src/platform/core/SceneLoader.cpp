/*
 * Builds a scene from a JSON document in two phases. Builder first creates the whole object tree
 * with its components, expanding prefabs into private copies with their overrides applied, and
 * queues the field values of each component. Once the objects exist it assigns those fields, so a
 * reference may name an object that comes later in the file. A fault on the way is thrown as
 * LoadError and ends the load with one message and no scene. Misplaced UI components merely
 * produce log lines, judged by placement rules that the loaders share.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/JsonText.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/TextFile.h"

namespace od {

using nlohmann::json;

namespace {

// Carries the first fault up to loadJson, which turns it into the one message.
struct LoadError {
  std::string where;  // object path, and component.field when there is one
  std::string what;
};

// Keys with a leading underscore, such as "_todo", are remarks for people: the key checks skip
// them.
bool isNote(const std::string& key) {
  return !key.empty() && key.front() == '_';
}

// Throws at the first key that is neither allowed nor a note, so a misspelled "postion" is
// reported instead of silently ignored. The node must already be known to be an object, since
// array elements have no keys.
void checkKeys(const json& node, std::initializer_list<const char*> allowed,
               const std::string& where, const char* what) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (isNote(it.key())) continue;
    bool ok = false;
    for (const char* a : allowed)
      if (it.key() == a) ok = true;
    if (!ok) throw LoadError{where, std::string("unknown ") + what + " key \"" + it.key() + "\""};
  }
}

// A JSON number as a float. A double past the float range would become infinity (and the
// conversion itself is undefined), which poisons every transform and body it reaches.
float toFloat(const json& v, const std::string& where, const std::string& what) {
  // 1e39 is a finite double but lies above FLT_MAX (about 3.4e38), so it is refused. Callers check
  // beforehand that the value is a number.
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX))
    throw LoadError{where, what + " " + v.dump() + " is out of range"};
  return static_cast<float>(d);
}

// A JSON integer as an int, or nullopt when it is none or out of range (4294967301 is not 5).
std::optional<int> toInt(const json& v) {
  // The parser stores non-negative integers as unsigned, so 5 is handled here and -5 by the next
  // branch. Both compare in 64 bits before narrowing. A number written 2.0 is a float to the
  // library and falls through to nullopt.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(i);
  }
  return std::nullopt;
}

glm::vec3 readVec3(const json& v, const std::string& where, const char* key) {
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    throw LoadError{where, std::string("\"") + key + "\" must be an array of 3 numbers"};
  const std::string what = std::string("\"") + key + "\" value";
  return {toFloat(v[0], where, what), toFloat(v[1], where, what), toFloat(v[2], where, what)};
}

// One component's field values, held back until the whole tree exists. The pointers do not own
// anything: the scene owns the component.
struct PendingFields {
  Component* component;
  const json* fields;  // lives in the document or in a prefab tree the builder keeps
  std::string where;
  GameObject* base;  // relative references start here (the prefab instance), or the scene root
};

// The placement rules (UI elements below a canvas), shared by every load.
std::vector<SceneLoader::PlacementRule>& placementRules() {
  // Created on first use, so the list exists however early the first rule is added.
  static std::vector<SceneLoader::PlacementRule> rules;
  return rules;
}

// The state of a single load. It keeps references to the registry, asset folder, scene and limits,
// so these must outlive it, and so must the document passed to build().
class Builder {
 public:
  Builder(const ComponentRegistry& registry, const std::filesystem::path& assetDir, Scene& scene,
          const SceneLoader::Limits& limits)
      : registry_(registry),
        assetDir_(assetDir),
        prefabDir_(assetDir / "prefabs"),
        scene_(scene),
        limits_(limits) {}

  void build(const json& doc) {
    if (!doc.is_object()) throw LoadError{"", "a scene file must be a JSON object"};
    checkKeys(doc, {"objects"}, "", "scene");
    if (!doc.contains("objects") || !doc["objects"].is_array())
      throw LoadError{"", "\"objects\" must be an array"};
    // Roots start at depth 1 with an empty parent path and no base, which makes their references
    // start at the scene root.
    for (const json& node : doc["objects"]) buildObject(node, nullptr, nullptr, "", 1);
    // Has to follow the loop above: resolving a reference searches the finished tree.
    for (PendingFields& p : pending_) assignFields(p);
  }

  // One line for each object whose UI component would never be laid out or drawn.
  std::vector<std::string> placementWarnings() const {
    std::vector<std::string> out;
    for (const auto& [go, path] : built_) {
      for (const SceneLoader::PlacementRule& rule : placementRules()) {
        const char* misplaced = nullptr;  // the object's first component under the rule
        for (const auto& c : go->components()) {
          if (std::find(rule.types.begin(), rule.types.end(), c->typeName()) != rule.types.end()) {
            misplaced = c->typeName();
            break;
          }
        }
        if (!misplaced) continue;
        bool inside = false;
        // The walk starts at the object itself, so a container component on the same object counts
        // as inside.
        for (const Transform* t = &go->transform(); t && !inside; t = t->parent())
          inside = t->gameObject().getComponent(rule.container) != nullptr;
        if (!inside) {
          out.push_back(path + ": " + misplaced + " is outside any " + rule.container +
                        ", so it is never shown");
          // One line per object is enough, even if it breaks several rules.
          break;
        }
      }
    }
    return out;
  }

 private:
  // Each prefab file is read once per load; every instance builds from its own copy.
  json loadPrefab(const std::string& name, const std::string& where) {
    // Keeps the file below the prefabs folder. "ui/button" is accepted and reads
    // prefabs/ui/button.json, while "../x", "/x" and names with a backslash are refused.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' ||
        name.find('\\') != std::string::npos)
      throw LoadError{where, "bad prefab name \"" + name + "\""};
    auto cached = prefabs_.find(name);
    if (cached != prefabs_.end()) return cached->second;
    std::filesystem::path file = prefabDir_ / (name + ".json");
    std::string text, why;
    TextFile::Status status = TextFile::read(file, SceneLoader::kMaxFileBytes, text, why);
    if (status == TextFile::Status::Missing)
      throw LoadError{where, "prefab \"" + name + "\" not found (" + file.string() + ")"};
    if (status != TextFile::Status::Ok)
      throw LoadError{where,
                      "prefab \"" + name + "\" cannot be read (" + file.string() + " " + why + ")"};
    json doc;
    if (!JsonText::parse(text, SceneLoader::kMaxJsonDepth, doc, why))
      throw LoadError{where, "prefab \"" + name + "\" (" + file.string() + "): " + why};
    // A prefab file holds a single object at its top level, not an "objects" list as a scene does.
    if (!doc.is_object())
      throw LoadError{where,
                      "prefab \"" + name + "\" must hold one object (" + file.string() + ")"};
    // The return type is a value, so the caller gets a copy and its overrides leave the cached
    // tree as it was read.
    return prefabs_.emplace(name, std::move(doc)).first->second;
  }

  // The node of a prefab tree at a child-name path ("" is the root).
  json& nodeAt(json& root, const std::string& path, const std::string& where) {
    // "Body/Arm" steps to the child named "Body", then to its child "Arm"; the first child with a
    // matching name is taken. Empty parts are skipped, so "" stays at the root and "/Body" equals
    // "Body". A prefab nested in this tree is not expanded yet, so a path can reach its node but
    // not the objects inside it.
    json* node = &root;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
      if (part.empty()) continue;
      json* next = nullptr;
      if (node->contains("children") && (*node)["children"].is_array())
        for (json& c : (*node)["children"])
          if (c.is_object() && c.contains("name") && c["name"].is_string() &&
              c["name"].get_ref<const std::string&>() == part) {
            next = &c;
            break;
          }
      if (!next) throw LoadError{where, "override path \"" + path + "\" is not in the prefab"};
      node = next;
    }
    return *node;
  }

  void applyOverrides(json& root, const json& overrides, const std::string& where) {
    if (!overrides.is_object()) throw LoadError{where, "\"overrides\" must be an object"};
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      if (isNote(it.key())) continue;
      const json& o = it.value();
      std::string at = where + " (override \"" + it.key() + "\")";
      if (!o.is_object()) throw LoadError{at, "an override must be an object"};
      checkKeys(o,
                {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                 "add_components", "add_children"},
                at, "override");
      json& node = nodeAt(root, it.key(), at);
      if (!node.is_object()) throw LoadError{at, "an object must be a JSON object"};
      // Values are replaced whole: a "position" override gives three new numbers and is not merged
      // by axis. Their types are not checked here but in buildPlain, when the changed tree is
      // built.
      for (const char* k : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
        if (o.contains(k)) node[k] = o[k];
      if (o.contains("components")) {
        if (!o["components"].is_object())
          throw LoadError{at, "override \"components\" must map a type to its fields"};
        for (auto c = o["components"].begin(); c != o["components"].end(); ++c) {
          // The component is found by type, and the first one of that type is taken.
          json* target = nullptr;
          if (node.contains("components") && node["components"].is_array())
            for (json& existing : node["components"])
              if (existing.is_object() && existing.contains("type") &&
                  existing["type"].is_string() &&
                  existing["type"].get_ref<const std::string&>() == c.key()) {
                target = &existing;
                break;
              }
          if (!target) throw LoadError{at, "the prefab object has no " + c.key() + " to override"};
          if (!c.value().is_object()) throw LoadError{at, "a component override must be an object"};
          // Checked before writing, because indexing a non-object by name would make the JSON
          // library throw an error without a path. A component with no "fields" gets them created
          // by the assignment below.
          if (target->contains("fields") && !(*target)["fields"].is_object())
            throw LoadError{at, "\"fields\" of the prefab's " + c.key() + " must be an object"};
          for (auto f = c.value().begin(); f != c.value().end(); ++f) {
            // "enabled" sits beside "fields" in a component node, so it is set on the component
            // itself. Fields not named in the override keep the prefab's value.
            if (f.key() == "enabled")
              (*target)["enabled"] = f.value();
            else
              (*target)["fields"][f.key()] = f.value();
          }
        }
      }
      for (const char* list : {"add_components", "add_children"}) {
        if (!o.contains(list)) continue;
        if (!o[list].is_array())
          throw LoadError{at, std::string("\"") + list + "\" must be an array"};
        const char* into = std::string(list) == "add_components" ? "components" : "children";
        if (node.contains(into) && !node[into].is_array())
          throw LoadError{at,
                          std::string("\"") + into + "\" of the prefab object must be an array"};
        // Additions go behind the prefab's own entries. If the node has no such list yet, indexing
        // creates a null, and push_back turns that into an array.
        for (const json& extra : o[list]) node[into].push_back(extra);
      }
    }
  }

  // For messages, where the name may not have been checked yet; "?" stands in for a missing one.
  static std::string nameOf(const json& node) {
    if (node.contains("name") && node["name"].is_string())
      return node["name"].get_ref<const std::string&>();
    return "?";
  }

  // `depth` is the object's level in the hierarchy (1 for a root), prefab contents included.
  void buildObject(const json& node, Transform* parent, GameObject* base,
                   const std::string& parentPath, int depth) {
    if (!node.is_object())
      throw LoadError{parentPath.empty() ? "/" : parentPath, "an object must be a JSON object"};
    std::string provisional = parentPath + "/" + nameOf(node);
    // Checked before anything is created, prefab contents included, so the recursion is bounded as
    // well as the hierarchy.
    if (depth > limits_.maxDepth)
      throw LoadError{provisional,
                      "objects nested deeper than " + std::to_string(limits_.maxDepth) + " levels"};
    if (!node.contains("prefab")) {
      buildPlain(node, parent, base, parentPath, false, depth);
      return;
    }
    // An instance may not carry "components" or "children" directly. Changes to its contents go
    // through "overrides", with "add_components" and "add_children" for additions.
    checkKeys(
        node,
        {"prefab", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides"},
        provisional, "prefab instance");
    if (!node["prefab"].is_string()) throw LoadError{provisional, "\"prefab\" must be a name"};
    std::string prefabName = node["prefab"].get<std::string>();
    // The stack holds the prefabs being built at this moment, outermost first. A placing B placing
    // A is caught here, while two instances of A side by side are fine, because the first is
    // popped before the second begins.
    if (std::find(prefabStack_.begin(), prefabStack_.end(), prefabName) != prefabStack_.end())
      throw LoadError{provisional, "prefab \"" + prefabName + "\" contains itself"};
    // With 16 names on the stack, one more level is refused.
    if (static_cast<int>(prefabStack_.size()) >= kMaxPrefabNesting)
      throw LoadError{provisional, "prefabs placed inside prefabs more than " +
                                       std::to_string(kMaxPrefabNesting) + " deep"};
    // The instance's own tree: a copy of the prefab that the overrides may change. It is kept
    // for the whole load, as its component fields are assigned after every object exists.
    trees_.push_back(std::make_unique<json>(loadPrefab(prefabName, provisional)));
    // Nested prefabs append to trees_ while this tree is in use. The vector may move its pointers
    // then, but the JSON each one owns stays put, so this reference and the queued field pointers
    // remain valid.
    json& tree = *trees_.back();
    if (node.contains("overrides")) applyOverrides(tree, node["overrides"], provisional);
    // Applied after the overrides, so the instance's own name and placement win over an override
    // of the prefab root (key "").
    for (const char* k : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
      if (node.contains(k)) tree[k] = node[k];
    prefabStack_.push_back(prefabName);
    // Reads the changed copy, not the instance node. The base is null because buildPlain sets it
    // to the new prefab root.
    buildPlain(tree, parent, nullptr, parentPath, true, depth);
    // Skipped when a fault is thrown, which does no harm: the Builder is discarded with the failed
    // load.
    prefabStack_.pop_back();
  }

  void buildPlain(const json& node, Transform* parent, GameObject* base,
                  const std::string& parentPath, bool prefabRoot, int depth) {
    checkKeys(node,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
               "children", "prefab", "overrides"},
              parentPath + "/" + nameOf(node), "object");
    // Depth is passed on unchanged and the object is not counted here, since this node and the
    // instance it becomes are the same object. buildObject then applies the stricter key check for
    // instances.
    if (node.contains("prefab")) {  // a prefab placed inside a prefab
      buildObject(node, parent, base, parentPath, depth);
      return;
    }
    if (!node.contains("name") || !node["name"].is_string() ||
        node["name"].get_ref<const std::string&>().empty())
      throw LoadError{parentPath + "/?", "every object needs a \"name\" string"};
    std::string name = node["name"].get<std::string>();
    // A slash separates the parts of a path, so a name containing one could not be addressed by a
    // reference.
    if (name.find('/') != std::string::npos)
      throw LoadError{parentPath + "/" + name, "object names cannot contain '/'"};
    std::string path = parentPath + "/" + name;
    // Counts prefab contents too. With a limit of 3, the third object passes and the fourth raises
    // the count to 4 and fails, before it is created.
    if (++objects_ > limits_.maxObjects)
      throw LoadError{path, "more than " + std::to_string(limits_.maxObjects) +
                                " objects in one scene (prefabs placing prefabs?)"};

    GameObject* go = scene_.createObject(name, parent);
    built_.emplace_back(go, path);
    // From here down, relative references start at this instance. Plain objects pass on the base
    // they were given.
    if (prefabRoot) base = go;
    if (node.contains("tag")) {
      if (!node["tag"].is_string()) throw LoadError{path, "\"tag\" must be a string"};
      go->tag = node["tag"].get<std::string>();
    }
    if (node.contains("layer")) {
      const json& l = node["layer"];
      // Stays -1 for a value that is neither a fitting integer nor a string, such as true or 2.5,
      // and the range check below then rejects it. Numbers and looked-up names go through the same
      // check.
      int layer = -1;
      if (std::optional<int> n = toInt(l))
        layer = *n;
      else if (l.is_string())
        layer = Layers::nameToLayer(l.get<std::string>());
      if (layer < 0 || layer > 31)
        throw LoadError{path, "\"layer\" must be 0..31 or a named layer, not " + l.dump()};
      go->layer = layer;
    }
    if (node.contains("active")) {
      if (!node["active"].is_boolean()) throw LoadError{path, "\"active\" must be true or false"};
      go->setActive(node["active"].get<bool>());
    }
    Transform& t = go->transform();
    if (node.contains("position")) t.setLocalPosition(readVec3(node["position"], path, "position"));
    if (node.contains("rotation"))
      t.setLocalEulerAngles(readVec3(node["rotation"], path, "rotation"));
    if (node.contains("scale")) {
      // The test for zero below sees the converted floats, so a value like 1e-60, which is not
      // zero as a double but becomes 0 as a float, is refused too.
      glm::vec3 scale = readVec3(node["scale"], path, "scale");
      // A zero axis flattens the object for good: nothing can undo it through the parent, and
      // the inverse transforms that physics and the UI take turn into NaN.
      if (scale.x == 0.f || scale.y == 0.f || scale.z == 0.f)
        throw LoadError{path, "\"scale\" cannot be 0 on any axis, not " + node["scale"].dump()};
      t.setLocalScale(scale);
    }

    if (node.contains("components")) {
      if (!node["components"].is_array()) throw LoadError{path, "\"components\" must be an array"};
      for (const json& c : node["components"]) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          throw LoadError{path, "each component needs a \"type\" string"};
        std::string type = c["type"].get<std::string>();
        std::string where = path + ": " + type;
        checkKeys(c, {"type", "enabled", "fields"}, where, "component");
        std::unique_ptr<Component> comp = registry_.create(type);
        if (!comp) throw LoadError{path, "unknown component type \"" + type + "\""};
        if (c.contains("enabled")) {
          if (!c["enabled"].is_boolean())
            throw LoadError{where, "\"enabled\" must be true or false"};
          // Set before the component joins the object, so it is added with its final enabled
          // state.
          comp->setEnabled(c["enabled"].get<bool>());
        }
        // The object takes ownership; the plain pointer returned is what the pending entry keeps.
        Component* added = go->addComponent(std::move(comp));
        // Points into the node instead of copying, which is why the document and the prefab trees
        // have to stay in place until the fields are assigned.
        const json* fields = c.contains("fields") ? &c["fields"] : &kNoFields;
        if (!fields->is_object()) throw LoadError{where, "\"fields\" must be an object"};
        pending_.push_back(PendingFields{added, fields, where, base});
      }
    }
    if (node.contains("children")) {
      if (!node["children"].is_array()) throw LoadError{path, "\"children\" must be an array"};
      // Children inherit the base, so an object deep inside a prefab still resolves its relative
      // references from the instance root.
      for (const json& child : node["children"]) buildObject(child, &t, base, path, depth + 1);
    }
  }

  // Inside a prefab, "Arm/Hand" is looked up below the instance, "." is the instance itself and
  // "/World" starts at the scene root. Outside a prefab there is no base, so "Arm/Hand" and
  // "/Arm/Hand" mean the same. Null and "" are an unset reference, whereas a path that finds
  // nothing is an error.
  GameObject* resolve(const json& v, GameObject* base, const std::string& where) {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) throw LoadError{where, "a reference must be a path string or null"};
    std::string p = v.get<std::string>();
    if (p.empty()) return nullptr;
    GameObject* go = nullptr;
    if (p.front() == '/' || !base)
      go = scene_.findPath(p);
    else if (p == ".")
      go = base;
    else if (Transform* t = base->transform().find(p))
      go = &t->gameObject();
    if (!go) throw LoadError{where, "reference \"" + p + "\" points at no object"};
    return go;
  }

  void assignRef(RefBase& ref, const json& v, GameObject* base, const std::string& where) {
    GameObject* go = resolve(v, base, where);
    // The object exists but may lack what this kind of reference needs; the message then names the
    // missing kind.
    if (!ref.assignFrom(go))
      throw LoadError{where, "\"" + v.get<std::string>() + "\" has no " + ref.kindName()};
  }

  void assignEvent(Event& ev, const json& v, GameObject* base, const std::string& where) {
    if (!v.is_array()) throw LoadError{where, "an event must be an array of calls"};
    // The file's list replaces calls the component set up by default; it does not add to them.
    ev.calls.clear();
    for (const json& c : v) {
      if (!c.is_object()) throw LoadError{where, "an event call must be an object"};
      checkKeys(c, {"target", "component", "method", "arg"}, where, "event call");
      if (!c.contains("component") || !c["component"].is_string() || !c.contains("method") ||
          !c["method"].is_string())
        throw LoadError{where, "an event call needs \"target\", \"component\" and \"method\""};
      Event::Call call;
      // A missing "target" is read as null, so it ends in the same error as an explicit null on
      // the next line.
      GameObject* target = resolve(c.value("target", json()), base, where);
      if (!target) throw LoadError{where, "an event call needs a target"};
      call.target = target;
      call.component = c["component"].get<std::string>();
      call.method = c["method"].get<std::string>();
      if (c.contains("arg")) {
        const json& a = c["arg"];
        // Integers are tested before numbers in general, because is_number() is true for both: 3
        // is stored as an int and 3.0 as a float.
        if (a.is_boolean()) {
          call.arg = a.get<bool>();
        } else if (a.is_number_integer()) {
          std::optional<int> i = toInt(a);
          if (!i) throw LoadError{where, "event argument " + a.dump() + " is out of range"};
          call.arg = *i;
        } else if (a.is_number()) {
          call.arg = toFloat(a, where, "event argument");
        } else if (a.is_string()) {
          call.arg = a.get<std::string>();
        } else {
          throw LoadError{where, "an event argument must be a number, bool or string"};
        }
      }
      Component* comp = target->getComponent(call.component);
      if (!comp) throw LoadError{where, "no " + call.component + " on " + target->path()};
      // Asks the component for its operations without running one: method() notes the argument
      // kind of the first match and ignores the function it is handed. Fields are reported as well
      // and dropped.
      struct Probe final : Reflector {
        std::string_view wanted;
        bool found = false;
        ArgKind kind = ArgKind::None;
        bool wantsMethods() const override { return true; }
        void field(std::string_view, FieldPtr) override {}
        void method(std::string_view n, ArgKind k, std::function<void(const Arg&)>) override {
          if (!found && n == wanted) {
            found = true;
            kind = k;
          }
        }
      } probe;
      probe.wanted = call.method;
      comp->reflect(probe);
      if (!probe.found)
        throw LoadError{where, call.component + " has no operation \"" + call.method + "\""};
      Arg tmp;
      // The converted value is discarded. This finds out at load time whether the argument fits
      // the operation, while the call keeps the argument as the file gave it.
      if (!coerceArg(call.arg, probe.kind, tmp))
        throw LoadError{where,
                        call.component + "." + call.method + " takes " + argKindName(probe.kind)};
      ev.calls.push_back(std::move(call));
    }
  }

  // The component drives this: reflect() reports each field with a pointer to its storage, and
  // Setter writes the file's value through it.
  void assignFields(PendingFields& p) {
    struct Setter final : Reflector {
      Builder* self;
      PendingFields* p;
      std::set<std::string> seen;
      void field(std::string_view name, FieldPtr ptr) override {
        std::string key(name);
        // A field the file does not mention keeps the value the component was constructed with.
        if (!p->fields->contains(key)) return;
        seen.insert(key);
        // The label grows by the field name, giving for example "/Yard/Gate: Door.speed" for the
        // field "speed" of a Door.
        self->assignOne(ptr, (*p->fields)[key], p->base, p->where + "." + key);
      }
    } setter;
    setter.self = this;
    setter.p = &p;
    p.component->reflect(setter);
    // Keys that no reflected field claimed are errors, so a misspelled field name cannot pass
    // unnoticed. This can be known just after reflect() has returned.
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it)
      if (!isNote(it.key()) && !setter.seen.count(it.key()))
        throw LoadError{p.where + "." + it.key(), "unknown field"};
  }

  template <class T>
  static T scalar(const json& v, const std::string& where) {
    // Types are matched strictly: 1 is not accepted as a bool, nor 3.0 as an int. A float does
    // take an integer, so 3 becomes 3.0.
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) throw LoadError{where, "expected true or false, got " + v.dump()};
      return v.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
      if (!v.is_number_integer()) throw LoadError{where, "expected an integer, got " + v.dump()};
      std::optional<int> i = toInt(v);
      if (!i) throw LoadError{where, "integer out of range: " + v.dump()};
      return *i;
    } else if constexpr (std::is_same_v<T, float>) {
      if (!v.is_number()) throw LoadError{where, "expected a number, got " + v.dump()};
      return toFloat(v, where, "number");
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!v.is_string()) throw LoadError{where, "expected a string, got " + v.dump()};
      return v.get<std::string>();
    } else {
      // A new element type stops the build here until it gets a branch of its own.
      static_assert(std::is_same_v<T, glm::vec3>);
      return readVec3(v, where, "value");
    }
  }

  template <int N>
  static glm::vec<N, float> vecN(const json& v, const std::string& where) {
    // The length must match exactly; a vec4 given three numbers is refused rather than padded.
    if (!v.is_array() || v.size() != N)
      throw LoadError{where, "expected an array of " + std::to_string(N) + " numbers"};
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) {
      if (!v[static_cast<std::size_t>(i)].is_number())
        throw LoadError{where, "expected an array of " + std::to_string(N) + " numbers"};
      out[i] = toFloat(v[static_cast<std::size_t>(i)], where, "number");
    }
    return out;
  }

  template <class T>
  static void list(std::vector<T>& out, const json& v, const std::string& where) {
    if (!v.is_array()) throw LoadError{where, "expected an array, got " + v.dump()};
    // Replaces the defaults, as events do. The index is added to the label, so a bad third entry
    // is reported at "[2]".
    out.clear();
    for (std::size_t i = 0; i < v.size(); ++i)
      out.push_back(scalar<T>(v[i], where + "[" + std::to_string(i) + "]"));
  }

  // Null and "" give an empty reference. Other paths must name an existing file, so a missing
  // asset fails the load instead of surfacing when it is first used.
  AssetRef asset(const json& v, const std::string& where) {
    if (v.is_null()) return {};
    if (!v.is_string()) throw LoadError{where, "an asset must be a path string or null"};
    std::string p = v.get<std::string>();
    if (p.empty()) return {};
    // Paths stay inside the asset folder: no absolute paths, no climbing out.
    if (p.front() == '/' || p.find("..") != std::string::npos || p.find('\\') != std::string::npos)
      throw LoadError{where, "asset path \"" + p + "\" must be relative to assets/"};
    // With an error code the check does not throw; a file system error reads as "not found".
    std::error_code ec;
    if (!std::filesystem::is_regular_file(assetDir_ / p, ec))
      throw LoadError{where, "asset \"" + p + "\" not found"};
    return AssetRef{p};
  }

  // The counterpart of value() in the dumper: the type of the field's pointer chooses how the JSON
  // is read, and a mismatch throws with the field's label.
  void assignOne(FieldPtr ptr, const json& v, GameObject* base, const std::string& where) {
    std::visit(
        [&](auto* target) {
          using P = std::remove_pointer_t<decltype(target)>;
          if constexpr (std::is_same_v<P, bool> || std::is_same_v<P, int> ||
                        std::is_same_v<P, float> || std::is_same_v<P, std::string>) {
            *target = scalar<P>(v, where);
          } else if constexpr (std::is_same_v<P, glm::vec2>) {
            *target = vecN<2>(v, where);
          } else if constexpr (std::is_same_v<P, glm::vec3>) {
            *target = vecN<3>(v, where);
          } else if constexpr (std::is_same_v<P, glm::vec4>) {
            *target = vecN<4>(v, where);
          } else if constexpr (std::is_same_v<P, RefBase>) {
            assignRef(*target, v, base, where);
          } else if constexpr (std::is_same_v<P, RefListBase>) {
            if (!v.is_array()) throw LoadError{where, "expected an array of references"};
            // The list is sized first, so that at(i) has an element to assign to. Entries may be
            // null, which leaves that reference unset.
            target->resize(v.size());
            for (std::size_t i = 0; i < v.size(); ++i)
              assignRef(target->at(i), v[i], base, where + "[" + std::to_string(i) + "]");
          } else if constexpr (std::is_same_v<P, Event>) {
            assignEvent(*target, v, base, where);
          } else if constexpr (std::is_same_v<P, AssetRef>) {
            *target = asset(v, where);
          } else if constexpr (std::is_same_v<P, std::vector<AssetRef>>) {
            if (!v.is_array()) throw LoadError{where, "expected an array of asset paths"};
            target->clear();
            for (std::size_t i = 0; i < v.size(); ++i)
              target->push_back(asset(v[i], where + "[" + std::to_string(i) + "]"));
          } else if constexpr (std::is_same_v<P, std::vector<bool>>) {
            if (!v.is_array()) throw LoadError{where, "expected an array"};
            target->clear();
            // Errors here carry the label of the whole list, without an index.
            for (const json& e : v) target->push_back(scalar<bool>(e, where));
          } else {
            // Takes the remaining list types. A field type without a branch above also lands here
            // and fails to compile if list() cannot hold it.
            list(*target, v, where);
          }
        },
        ptr);
  }

  static constexpr int kMaxPrefabNesting = 16;
  // Static, so pointers to it in pending_ stay valid, and components without "fields" need no
  // special case.
  static inline const json kNoFields = json::object();

  const ComponentRegistry& registry_;
  const std::filesystem::path& assetDir_;
  std::filesystem::path prefabDir_;
  Scene& scene_;
  const SceneLoader::Limits& limits_;
  // In build order, which is also the order of assignment.
  std::vector<PendingFields> pending_;
  std::vector<std::string> prefabStack_;
  // The trees as read from disk, by prefab name. The copies that instances change are in trees_.
  std::map<std::string, json> prefabs_;
  std::vector<std::unique_ptr<json>> trees_;
  // Objects with their paths in creation order, for the placement check after the build.
  std::vector<std::pair<GameObject*, std::string>> built_;
  int objects_ = 0;
};

}  // namespace

SceneLoader::SceneLoader(const ComponentRegistry& registry, std::filesystem::path assetDir)
    : registry_(registry), assetDir_(std::move(assetDir)) {}

// Rules for the same container are merged: adding {A, B} and later {B, C} leaves one rule with A,
// B and C. The list is shared, so a rule affects later loads by other loaders as well.
void SceneLoader::addPlacementRule(PlacementRule rule) {
  for (PlacementRule& existing : placementRules())
    if (existing.container == rule.container) {
      for (std::string& type : rule.types)
        if (std::find(existing.types.begin(), existing.types.end(), type) == existing.types.end())
          existing.types.push_back(std::move(type));
      return;
    }
  placementRules().push_back(std::move(rule));
}

// On failure returns null and fills `error` with a message that starts with the file; on success
// `error` is left as it was.
std::unique_ptr<Scene> SceneLoader::loadFile(const std::filesystem::path& file,
                                             const std::string& sceneName,
                                             std::string& error) const {
  std::string text, why;
  TextFile::Status status = TextFile::read(file, kMaxFileBytes, text, why);
  if (status != TextFile::Status::Ok) {
    error = file.string() + ": cannot be read (" + why + ")";
    return nullptr;
  }
  json doc;
  if (!JsonText::parse(text, kMaxJsonDepth, doc, why)) {
    error = file.string() + ": " + why;
    return nullptr;
  }
  return loadJson(doc, sceneName, file.string(), error);
}

// The scene returned is built but not live: the caller runs activate() when it wants the callbacks
// to begin. `fileLabel` is used for messages alone.
std::unique_ptr<Scene> SceneLoader::loadJson(const json& doc, const std::string& sceneName,
                                             const std::string& fileLabel,
                                             std::string& error) const {
  // Owned here from the start, so a failed load frees the half-built scene. It was never
  // activated, so its components get no OnDisable or OnDestroy on the way out.
  auto scene = std::make_unique<Scene>(sceneName);
  std::vector<std::string> warnings;
  try {
    // Lives inside the try block, so its pointers into the document are gone before the scene is
    // handed out.
    Builder builder(registry_, assetDir_, *scene, limits_);
    builder.build(doc);
    warnings = builder.placementWarnings();
  } catch (const LoadError& e) {
    // Faults of the document as a whole have no object path, and the label then leads straight to
    // the message.
    error = fileLabel + ": " + (e.where.empty() ? std::string() : e.where + ": ") + e.what;
    return nullptr;
  } catch (const std::exception& e) {
    // A fault of the JSON library or of memory that no check above foresaw: still one message.
    error = fileLabel + ": " + e.what();
    return nullptr;
  }
  // Warnings do not fail the load, and they are written after it has succeeded, so a failed load
  // reports its error alone.
  for (const std::string& w : warnings) Log::write(fileLabel + ": " + w);
  return scene;
}

}  // namespace od
