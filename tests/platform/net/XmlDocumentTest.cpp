/*
 * Loads short XML texts into XmlDocument and checks what can be read back through selectNodes
 * paths, attributes, children and inner text, and which texts load refuses. Nodes are reached only
 * after a load, and a refused load must report an error and leave nothing to select.
 */
#include "platform/net/XmlDocument.h"

#include <gtest/gtest.h>

namespace od::test {
namespace {

// Reduces a node list to its ids, with "-" for a node that has none, so one comparison checks
// count, order and missing attributes together.
std::vector<std::string> ids(const std::vector<XmlNode>& nodes) {
  std::vector<std::string> out;
  for (const XmlNode& n : nodes) out.push_back(n.attribute("id").value_or("-"));
  return out;
}

TEST(XmlDocument, SelectsByPathInDocumentOrder) {
  XmlDocument doc;
  std::string error;
  ASSERT_TRUE(doc.load(R"(<?xml version="1.0"?>
<games>
  <game id="1"><Link>a</Link></game>
  <count id="3"/>
  <game id="2"/>
  <other><game id="x"/></other>
  <game/>
  <count id="4"/>
</games>)",
                       error))
      << error;
  EXPECT_EQ(ids(doc.selectNodes("games/game")), (std::vector<std::string>{"1", "2", "-"}));
  EXPECT_EQ(ids(doc.selectNodes("games/count")), (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(ids(doc.selectNodes("games/other/game")), std::vector<std::string>{"x"});
  EXPECT_TRUE(doc.selectNodes("Games/game").empty());  // names are case-sensitive
  // A path starts at the root element and does not search below it, so a bare "game" finds
  // nothing; an empty path or an empty step also selects nothing.
  EXPECT_TRUE(doc.selectNodes("game").empty());
  EXPECT_TRUE(doc.selectNodes("").empty());
  EXPECT_TRUE(doc.selectNodes("games//game").empty());

  XmlNode first = doc.selectNodes("games/game").front();
  EXPECT_EQ(first.name(), "game");
  EXPECT_EQ(first.child("Link").innerText(), "a");
  EXPECT_FALSE(first.child("link"));
  EXPECT_FALSE(first.attribute("ID"));
  // A node that stands for nothing still gives an empty text, so reading it needs no check first.
  EXPECT_EQ(XmlNode().innerText(), "");
}

TEST(XmlDocument, InnerTextJoinsEveryTextBelowWithItsWhitespace) {
  XmlDocument doc;
  std::string error;
  ASSERT_TRUE(doc.load("<a>  Cops &amp; <b>robbers</b><![CDATA[ <go> ]]>\n</a>", error));
  // A text of only whitespace between elements is layout, not content.
  EXPECT_EQ(doc.selectNodes("a").front().innerText(), "  Cops & robbers <go> ");
}

TEST(XmlDocument, RefusesWhatIsNotXmlAndNeverReadsEntitiesFromOutside) {
  XmlDocument doc;
  std::string error;
  // In order: no text, no markup, an element left open, an unquoted attribute value, and a stray
  // bracket after a complete root.
  for (const char* bad : {"", "hello", "<games><game></games>", "<a b=1/>", "<a></a><"}) {
    error.clear();
    EXPECT_FALSE(doc.load(bad, error)) << bad;
    EXPECT_NE(error.find("not XML"), std::string::npos) << bad;
    EXPECT_TRUE(doc.selectNodes("games").empty());
  }
  ASSERT_TRUE(
      doc.load(R"(<!DOCTYPE a [<!ENTITY x SYSTEM "file:///etc/passwd">]><a>&x;</a>)", error));
  // The load succeeds although the entity points to a file; the absence of "root:" shows that the
  // file's text was not pulled in.
  EXPECT_EQ(doc.selectNodes("a").front().innerText().find("root:"), std::string::npos);
}

TEST(XmlDocument, DeepNestingIsReadWithoutRecursion) {
  std::string deep;
  // At 100000 levels, one call per level in loading, selecting, gathering text or freeing the tree
  // would be likely to exhaust the stack.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  deep += "x";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  XmlDocument doc;
  std::string error;
  ASSERT_TRUE(doc.load(deep, error)) << error;
  EXPECT_EQ(doc.selectNodes("a").front().innerText(), "x");
}

}  // namespace
}  // namespace od::test
