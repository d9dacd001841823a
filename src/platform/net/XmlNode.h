#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
}

namespace od {

// An element of an XmlDocument. A light handle: valid only while its document lives. A
// default-constructed node is empty and answers nothing.
class XmlNode {
 public:
  XmlNode() = default;
  explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}

  explicit operator bool() const { return node_ != nullptr; }
  std::string name() const;
  // The attribute's value, or nullopt when the element has no attribute of that name.
  std::optional<std::string> attribute(std::string_view attributeName) const;
  // The first child element of that name, or an empty node.
  XmlNode child(std::string_view childName) const;
  // Every text below this element, concatenated in document order, whitespace as written.
  std::string innerText() const;

 private:
  pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace od
