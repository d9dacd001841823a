/*
 * Checks the bracket-depth scan and the parser that takes a depth limit. The scan returns the
 * deepest nesting, or -1 past the limit; a failed parse returns false with a message and a null
 * result.
 */
#include "platform/core/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace od {
namespace {

TEST(JsonText, DepthCountsOnlyBracketsOutsideStrings) {
  const struct {
    const char* text;
    int depth;
  } cases[] = {
      {"5", 0},
      {"[]", 1},
      {R"({"a": [[1], {"b": []}]})", 4},
      {R"(["[[[[", "{{{"])", 1},
      {R"(["a\"[[[", "\\", [2]])", 2},  // an escaped quote does not end the string
      {"]]]][", 1},                     // stray closers never go below zero
  };
  for (const auto& c : cases) EXPECT_EQ(JsonText::depth(c.text, 100), c.depth) << c.text;
  // The limit is inclusive: three levels under a limit of 3 give 3, while a fourth gives -1.
  EXPECT_EQ(JsonText::depth("[[[]]]", 3), 3);
  EXPECT_EQ(JsonText::depth("[[[[]]]]", 3), -1);
}

TEST(JsonText, EveryFaultIsOneMessageNeverAnException) {
  const struct {
    std::string text;
    const char* mustSay;
  } cases[] = {
      {std::string(200000, '[') + std::string(200000, ']'), "nested deeper than 64 levels"},
      {R"({"a": 1e400})", "invalid JSON"},  // past a double: the library's out_of_range
      {R"({"a": )", "invalid JSON"},
      {"\"\xff\xfe\"", "invalid JSON"},  // not UTF-8
      {"", "invalid JSON"},
  };
  for (const auto& c : cases) {
    // Starts as 1 so that the null check below proves a failed parse resets the output.
    nlohmann::json out = 1;
    std::string error;
    EXPECT_FALSE(JsonText::parse(c.text, 64, out, error));
    EXPECT_NE(error.find(c.mustSay), std::string::npos) << error;
    EXPECT_TRUE(out.is_null());
  }
  nlohmann::json out;
  std::string error;
  // An array inside an object is two levels, exactly the limit given, so this must still parse.
  ASSERT_TRUE(JsonText::parse(R"({"a": [1, 2.5, "x"]})", 2, out, error)) << error;
  EXPECT_EQ(out["a"][1], 2.5);
}

}  // namespace
}  // namespace od
