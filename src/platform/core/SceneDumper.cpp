/*
 * Turns a scene into JSON by walking the object tree from the roots and asking each component to
 * reflect its fields. The reflectors defined here receive a name and a typed pointer per field,
 * and value() picks the JSON form from the pointer's type. References and event targets are
 * written as object paths, or null when they point at nothing. Nothing in the scene is changed.
 */
#include "platform/core/SceneDumper.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace od {

using json = SceneDumper::Json;

namespace {

json vec(const glm::vec3& v) {
  return json::array({v.x, v.y, v.z});
}

json refPath(const RefBase& r) {
  GameObject* go = r.targetObject();
  return go ? json(go->path()) : json(nullptr);
}

// The explicit return type is needed because a visitor must give the same type for each
// alternative. An argument that holds nothing becomes null.
json argJson(const Arg& a) {
  return std::visit(
      [](const auto& v) -> json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return nullptr;
        else
          return v;
      },
      a);
}

// The type is tested at compile time, so a branch is compiled just for the types it fits. Kinds
// without a branch of their own reach the last one, which relies on the JSON library's own
// conversion.
json value(FieldPtr ptr) {
  return std::visit(
      [](auto* p) -> json {
        using P = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<P, glm::vec2>) {
          return json::array({p->x, p->y});
        } else if constexpr (std::is_same_v<P, glm::vec3>) {
          return vec(*p);
        } else if constexpr (std::is_same_v<P, glm::vec4>) {
          return json::array({p->x, p->y, p->z, p->w});
        } else if constexpr (std::is_same_v<P, RefBase>) {
          return refPath(*p);
        } else if constexpr (std::is_same_v<P, RefListBase>) {
          json out = json::array();
          for (std::size_t i = 0; i < p->size(); ++i) out.push_back(refPath(p->at(i)));
          return out;
        } else if constexpr (std::is_same_v<P, Event>) {
          json out = json::array();
          for (const Event::Call& c : p->calls) {
            GameObject* t = c.target.get();
            json call = {{"target", t ? json(t->path()) : json(nullptr)},
                         {"component", c.component},
                         {"method", c.method}};
            // The key is left out for a call without an argument, so its presence alone tells the
            // two cases apart.
            if (!std::holds_alternative<std::monostate>(c.arg)) call["arg"] = argJson(c.arg);
            out.push_back(call);
          }
          return out;
        } else if constexpr (std::is_same_v<P, std::vector<glm::vec3>>) {
          json out = json::array();
          for (const auto& v : *p) out.push_back(vec(v));
          return out;
        } else if constexpr (std::is_same_v<P, AssetRef>) {
          return p->empty() ? json(nullptr) : json(p->path);
        } else if constexpr (std::is_same_v<P, std::vector<AssetRef>>) {
          json out = json::array();
          for (const auto& a : *p) out.push_back(a.empty() ? json(nullptr) : json(a.path));
          return out;
        } else if constexpr (std::is_same_v<P, std::vector<bool>>) {
          json out = json::array();
          // Iterating a vector<bool> yields proxy objects; copying into a bool gives plain JSON
          // booleans.
          for (bool b : *p) out.push_back(b);
          return out;
        } else {
          return *p;
        }
      },
      ptr);
}

}  // namespace

json SceneDumper::fields(Component& component) {
  struct Getter final : Reflector {
    // Starts as an empty object, so a component without fields gives {} rather than null.
    json out = json::object();
    void field(std::string_view name, FieldPtr ptr) override {
      out[std::string(name)] = value(ptr);
    }
  } g;
  component.reflect(g);
  return g.out;
}

json SceneDumper::field(Component& component, std::string_view field, bool* found) {
  struct Getter final : Reflector {
    std::string_view wanted;
    bool found = false;
    json out;
    void field(std::string_view name, FieldPtr ptr) override {
      // The first field with the name wins, and later ones are not converted at all.
      if (!found && name == wanted) {
        found = true;
        out = value(ptr);
      }
    }
  } g;
  g.wanted = field;
  component.reflect(g);
  // An unset reference also reads as null, so this flag is how a caller tells it from a missing
  // field. Callers that do not care pass no pointer.
  if (found) *found = g.found;
  return g.out;
}

json SceneDumper::dumpObject(const GameObject& go) {
  json comps = json::array();
  for (const auto& c : go.components())
    comps.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", fields(*c)}});
  json children = json::array();
  // Recurses in child order, inactive children included; "active" is the object's own switch, not
  // the state inherited from its parents.
  for (Transform* t : go.transform().children()) children.push_back(dumpObject(t->gameObject()));
  return {{"name", go.name},
          {"tag", go.tag},
          {"layer", go.layer},
          {"active", go.activeSelf()},
          {"position", vec(go.transform().position())},
          {"rotation", vec(go.transform().eulerAngles())},
          {"components", comps},
          {"children", children}};
}

json SceneDumper::dump(const Scene& scene) {
  json objects = json::array();
  for (GameObject* go : scene.roots()) objects.push_back(dumpObject(*go));
  return {{"scene", scene.name()}, {"objects", objects}};
}

}  // namespace od
