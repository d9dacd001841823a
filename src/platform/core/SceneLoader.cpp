#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace od {

using nlohmann::json;

namespace {

// Carries the first fault up to loadJson, which turns it into the one message.
struct LoadError {
  std::string where;  // object path, and component.field when there is one
  std::string what;
};

bool isNote(const std::string& key) {
  return !key.empty() && key.front() == '_';
}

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

glm::vec3 readVec3(const json& v, const std::string& where, const char* key) {
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    throw LoadError{where, std::string("\"") + key + "\" must be an array of 3 numbers"};
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

struct PendingFields {
  Component* component;
  json fields;
  std::string where;
  GameObject* base;  // relative references start here (the prefab instance), or the scene root
};

class Builder {
 public:
  Builder(const ComponentRegistry& registry, const std::filesystem::path& assetDir, Scene& scene)
      : registry_(registry), assetDir_(assetDir), prefabDir_(assetDir / "prefabs"), scene_(scene) {}

  void build(const json& doc) {
    if (!doc.is_object()) throw LoadError{"", "a scene file must be a JSON object"};
    checkKeys(doc, {"objects"}, "", "scene");
    if (!doc.contains("objects") || !doc["objects"].is_array())
      throw LoadError{"", "\"objects\" must be an array"};
    for (const json& node : doc["objects"]) buildObject(node, nullptr, nullptr, "");
    for (PendingFields& p : pending_) assignFields(p);
  }

 private:
  json loadPrefab(const std::string& name, const std::string& where) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
      throw LoadError{where, "bad prefab name \"" + name + "\""};
    std::filesystem::path file = prefabDir_ / (name + ".json");
    std::ifstream in(file);
    if (!in) throw LoadError{where, "prefab \"" + name + "\" not found (" + file.string() + ")"};
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
      throw LoadError{where, "prefab \"" + name + "\" is not valid JSON"};
    return doc;
  }

  // The node of a prefab tree at a child-name path ("" is the root).
  json& nodeAt(json& root, const std::string& path, const std::string& where) {
    json* node = &root;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
      if (part.empty()) continue;
      json* next = nullptr;
      if (node->contains("children") && (*node)["children"].is_array())
        for (json& c : (*node)["children"])
          if (c.is_object() && c.value("name", std::string()) == part) {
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
      for (const char* k : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
        if (o.contains(k)) node[k] = o[k];
      if (o.contains("components")) {
        if (!o["components"].is_object())
          throw LoadError{at, "override \"components\" must map a type to its fields"};
        for (auto c = o["components"].begin(); c != o["components"].end(); ++c) {
          json* target = nullptr;
          if (node.contains("components"))
            for (json& existing : node["components"])
              if (existing.value("type", std::string()) == c.key()) {
                target = &existing;
                break;
              }
          if (!target) throw LoadError{at, "the prefab object has no " + c.key() + " to override"};
          if (!c.value().is_object()) throw LoadError{at, "a component override must be an object"};
          for (auto f = c.value().begin(); f != c.value().end(); ++f) {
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
        for (const json& extra : o[list]) node[into].push_back(extra);
      }
    }
  }

  void buildObject(const json& given, Transform* parent, GameObject* base,
                   const std::string& parentPath) {
    if (!given.is_object())
      throw LoadError{parentPath.empty() ? "/" : parentPath, "an object must be a JSON object"};
    json node = given;
    std::string provisional = parentPath + "/" + node.value("name", std::string("?"));
    bool isPrefab = node.contains("prefab");
    if (isPrefab) {
      checkKeys(node,
                {"prefab", "name", "tag", "layer", "active", "position", "rotation", "scale",
                 "overrides"},
                provisional, "prefab instance");
      if (!node["prefab"].is_string()) throw LoadError{provisional, "\"prefab\" must be a name"};
      std::string prefabName = node["prefab"].get<std::string>();
      if (prefabStack_.size() > 16 ||
          std::find(prefabStack_.begin(), prefabStack_.end(), prefabName) != prefabStack_.end())
        throw LoadError{provisional, "prefab \"" + prefabName + "\" contains itself"};
      json tree = loadPrefab(prefabName, provisional);
      if (node.contains("overrides")) applyOverrides(tree, node["overrides"], provisional);
      for (const char* k : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
        if (node.contains(k)) tree[k] = node[k];
      prefabStack_.push_back(prefabName);
      buildPlain(tree, parent, nullptr, parentPath, true);
      prefabStack_.pop_back();
      return;
    }
    buildPlain(node, parent, base, parentPath, false);
  }

  void buildPlain(const json& node, Transform* parent, GameObject* base,
                  const std::string& parentPath, bool prefabRoot) {
    checkKeys(node,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
               "children", "prefab", "overrides"},
              parentPath + "/" + node.value("name", std::string("?")), "object");
    if (node.contains("prefab")) {  // a prefab placed inside a prefab
      buildObject(node, parent, base, parentPath);
      return;
    }
    if (!node.contains("name") || !node["name"].is_string() ||
        node["name"].get<std::string>().empty())
      throw LoadError{parentPath + "/?", "every object needs a \"name\" string"};
    std::string name = node["name"].get<std::string>();
    if (name.find('/') != std::string::npos)
      throw LoadError{parentPath + "/" + name, "object names cannot contain '/'"};
    std::string path = parentPath + "/" + name;

    GameObject* go = scene_.createObject(name, parent);
    if (prefabRoot) base = go;
    if (node.contains("tag")) {
      if (!node["tag"].is_string()) throw LoadError{path, "\"tag\" must be a string"};
      go->tag = node["tag"].get<std::string>();
    }
    if (node.contains("layer")) {
      const json& l = node["layer"];
      int layer = -1;
      if (l.is_number_integer())
        layer = l.get<int>();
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
    if (node.contains("scale")) t.setLocalScale(readVec3(node["scale"], path, "scale"));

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
          comp->setEnabled(c["enabled"].get<bool>());
        }
        Component* added = go->addComponent(std::move(comp));
        json fields = c.contains("fields") ? c["fields"] : json::object();
        if (!fields.is_object()) throw LoadError{where, "\"fields\" must be an object"};
        pending_.push_back(PendingFields{added, std::move(fields), where, base});
      }
    }
    if (node.contains("children")) {
      if (!node["children"].is_array()) throw LoadError{path, "\"children\" must be an array"};
      for (const json& child : node["children"]) buildObject(child, &t, base, path);
    }
  }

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
    if (!ref.assignFrom(go))
      throw LoadError{where, "\"" + v.get<std::string>() + "\" has no " + ref.kindName()};
  }

  void assignEvent(Event& ev, const json& v, GameObject* base, const std::string& where) {
    if (!v.is_array()) throw LoadError{where, "an event must be an array of calls"};
    ev.calls.clear();
    for (const json& c : v) {
      if (!c.is_object()) throw LoadError{where, "an event call must be an object"};
      checkKeys(c, {"target", "component", "method", "arg"}, where, "event call");
      if (!c.contains("component") || !c["component"].is_string() || !c.contains("method") ||
          !c["method"].is_string())
        throw LoadError{where, "an event call needs \"target\", \"component\" and \"method\""};
      Event::Call call;
      GameObject* target = resolve(c.value("target", json()), base, where);
      if (!target) throw LoadError{where, "an event call needs a target"};
      call.target = target;
      call.component = c["component"].get<std::string>();
      call.method = c["method"].get<std::string>();
      if (c.contains("arg")) {
        const json& a = c["arg"];
        if (a.is_boolean())
          call.arg = a.get<bool>();
        else if (a.is_number_integer())
          call.arg = a.get<int>();
        else if (a.is_number())
          call.arg = a.get<float>();
        else if (a.is_string())
          call.arg = a.get<std::string>();
        else
          throw LoadError{where, "an event argument must be a number, bool or string"};
      }
      Component* comp = target->getComponent(call.component);
      if (!comp) throw LoadError{where, "no " + call.component + " on " + target->path()};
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
      if (!coerceArg(call.arg, probe.kind, tmp))
        throw LoadError{where,
                        call.component + "." + call.method + " takes " + argKindName(probe.kind)};
      ev.calls.push_back(std::move(call));
    }
  }

  void assignFields(PendingFields& p) {
    struct Setter final : Reflector {
      Builder* self;
      PendingFields* p;
      std::set<std::string> seen;
      void field(std::string_view name, FieldPtr ptr) override {
        std::string key(name);
        if (!p->fields.contains(key)) return;
        seen.insert(key);
        self->assignOne(ptr, p->fields[key], p->base, p->where + "." + key);
      }
    } setter;
    setter.self = this;
    setter.p = &p;
    p.component->reflect(setter);
    for (auto it = p.fields.begin(); it != p.fields.end(); ++it)
      if (!isNote(it.key()) && !setter.seen.count(it.key()))
        throw LoadError{p.where + "." + it.key(), "unknown field"};
  }

  template <class T>
  static T scalar(const json& v, const std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) throw LoadError{where, "expected true or false, got " + v.dump()};
      return v.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
      if (!v.is_number_integer()) throw LoadError{where, "expected an integer, got " + v.dump()};
      auto i = v.get<long long>();
      if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        throw LoadError{where, "integer out of range: " + v.dump()};
      return static_cast<int>(i);
    } else if constexpr (std::is_same_v<T, float>) {
      if (!v.is_number()) throw LoadError{where, "expected a number, got " + v.dump()};
      return v.get<float>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!v.is_string()) throw LoadError{where, "expected a string, got " + v.dump()};
      return v.get<std::string>();
    } else {
      static_assert(std::is_same_v<T, glm::vec3>);
      return readVec3(v, where, "value");
    }
  }

  template <int N>
  static glm::vec<N, float> vecN(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != N)
      throw LoadError{where, "expected an array of " + std::to_string(N) + " numbers"};
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) {
      if (!v[static_cast<std::size_t>(i)].is_number())
        throw LoadError{where, "expected an array of " + std::to_string(N) + " numbers"};
      out[i] = v[static_cast<std::size_t>(i)].get<float>();
    }
    return out;
  }

  template <class T>
  static void list(std::vector<T>& out, const json& v, const std::string& where) {
    if (!v.is_array()) throw LoadError{where, "expected an array, got " + v.dump()};
    out.clear();
    for (std::size_t i = 0; i < v.size(); ++i)
      out.push_back(scalar<T>(v[i], where + "[" + std::to_string(i) + "]"));
  }

  AssetRef asset(const json& v, const std::string& where) {
    if (v.is_null()) return {};
    if (!v.is_string()) throw LoadError{where, "an asset must be a path string or null"};
    std::string p = v.get<std::string>();
    if (p.empty()) return {};
    // Paths stay inside the asset folder: no absolute paths, no climbing out.
    if (p.front() == '/' || p.find("..") != std::string::npos || p.find('\\') != std::string::npos)
      throw LoadError{where, "asset path \"" + p + "\" must be relative to assets/"};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(assetDir_ / p, ec))
      throw LoadError{where, "asset \"" + p + "\" not found"};
    return AssetRef{p};
  }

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
            for (const json& e : v) target->push_back(scalar<bool>(e, where));
          } else {
            list(*target, v, where);
          }
        },
        ptr);
  }

  const ComponentRegistry& registry_;
  const std::filesystem::path& assetDir_;
  std::filesystem::path prefabDir_;
  Scene& scene_;
  std::vector<PendingFields> pending_;
  std::vector<std::string> prefabStack_;
};

}  // namespace

SceneLoader::SceneLoader(const ComponentRegistry& registry, std::filesystem::path assetDir)
    : registry_(registry), assetDir_(std::move(assetDir)) {}

std::unique_ptr<Scene> SceneLoader::loadFile(const std::filesystem::path& file,
                                             const std::string& sceneName,
                                             std::string& error) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return nullptr;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  json doc = json::parse(buf.str(), nullptr, false);
  if (doc.is_discarded()) {
    // Parse again with exceptions to get the position of the fault for the message.
    try {
      json again = json::parse(buf.str());
      (void)again;
    } catch (const json::parse_error& e) {
      error = file.string() + ": invalid JSON: " + e.what();
      return nullptr;
    }
    error = file.string() + ": invalid JSON";
    return nullptr;
  }
  return loadJson(doc, sceneName, file.string(), error);
}

std::unique_ptr<Scene> SceneLoader::loadJson(const json& doc, const std::string& sceneName,
                                             const std::string& fileLabel,
                                             std::string& error) const {
  auto scene = std::make_unique<Scene>(sceneName);
  try {
    Builder builder(registry_, assetDir_, *scene);
    builder.build(doc);
  } catch (const LoadError& e) {
    error = fileLabel + ": " + (e.where.empty() ? std::string() : e.where + ": ") + e.what;
    return nullptr;
  } catch (const json::exception& e) {
    error = fileLabel + ": " + e.what();
    return nullptr;
  }
  return scene;
}

}  // namespace od
