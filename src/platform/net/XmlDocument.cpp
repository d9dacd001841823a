#include "platform/net/XmlDocument.h"

#include <pugixml.hpp>

namespace od {

struct XmlDocument::Impl {
  pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

bool XmlDocument::load(std::string_view text, std::string& error) {
  impl_->doc.reset();
  // The default options skip the DOCTYPE and expand only the predefined entities.
  pugi::xml_parse_result r =
      impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!r) {
    error = std::string("not XML: ") + r.description() + " at offset " +
            std::to_string(static_cast<long long>(r.offset));
    impl_->doc.reset();
    return false;
  }
  if (!impl_->doc.document_element()) {
    error = "not XML: no element";
    impl_->doc.reset();
    return false;
  }
  return true;
}

std::vector<XmlNode> XmlDocument::selectNodes(std::string_view path) const {
  std::vector<std::string> steps;
  std::size_t from = 0;
  while (from <= path.size()) {
    std::size_t slash = path.find('/', from);
    std::string_view step =
        path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
    if (step.empty()) return {};
    steps.emplace_back(step);
    if (slash == std::string_view::npos) break;
    from = slash + 1;
  }
  if (steps.empty()) return {};

  // Breadth by breadth keeps document order: each level lists the children of the previous
  // level's nodes in order, and those nodes are themselves in order and never nested.
  std::vector<pugi::xml_node> level{impl_->doc};
  for (const std::string& step : steps) {
    std::vector<pugi::xml_node> next;
    for (const pugi::xml_node& n : level)
      for (pugi::xml_node c = n.child(step.c_str()); c; c = c.next_sibling(step.c_str()))
        next.push_back(c);
    level.swap(next);
    if (level.empty()) break;
  }
  std::vector<XmlNode> out;
  out.reserve(level.size());
  for (const pugi::xml_node& n : level) out.emplace_back(n.internal_object());
  return out;
}

}  // namespace od
