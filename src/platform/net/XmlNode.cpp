/*
 * Each query wraps the stored pointer in a temporary pugixml handle and copies the answer out as a
 * string or another node. An empty node returns an empty result first, so lookups can be chained
 * without checking each step.
 */
#include "platform/net/XmlNode.h"

#include <pugixml.hpp>

namespace od {

std::string XmlNode::name() const {
  return node_ ? pugi::xml_node(node_).name() : std::string();
}

std::optional<std::string> XmlNode::attribute(std::string_view attributeName) const {
  if (!node_) return std::nullopt;
  // pugixml wants a terminated name; names in the feed are short.
  std::string key(attributeName);
  pugi::xml_attribute a = pugi::xml_node(node_).attribute(key.c_str());
  if (!a) return std::nullopt;
  return std::string(a.value());
}

XmlNode XmlNode::child(std::string_view childName) const {
  if (!node_) return {};
  std::string key(childName);
  return XmlNode(pugi::xml_node(node_).child(key.c_str()).internal_object());
}

std::string XmlNode::innerText() const {
  if (!node_) return {};
  // Walked without recursion: a hostile document may nest deeply.
  std::string out;
  pugi::xml_node root(node_);
  pugi::xml_node n = root.first_child();
  while (n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != root && !n.next_sibling()) n = n.parent();
    // The climb stops at the starting element, whose own siblings are not part of its text;
    // otherwise n now has a sibling still to visit.
    if (!n || n == root) break;
    n = n.next_sibling();
  }
  return out;
}

}  // namespace od
