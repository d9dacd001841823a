#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/XmlNode.h"

namespace od {

// A parsed XML text (pugixml underneath). No DTD or external entity is ever read, so a
// document from the network can name nothing outside itself.
class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Replaces the contents. False with `error` set (and an empty document) when the text is not
  // well-formed XML or holds no element.
  bool load(std::string_view text, std::string& error);

  // The elements at a path of element names separated by '/', from the document ("games/game")
  // in document order. Names are case-sensitive; an empty or malformed path selects nothing.
  std::vector<XmlNode> selectNodes(std::string_view path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace od
