// JSON text of single values: numbers as the shortest text that reads back
// as the same value, strings escaped so that a JSON reader gets the same
// characters back, and bytes that are no UTF-8 replaced, never passed on.

#include "files/json_writer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "files/json_tree.h"

namespace borvik::files {
namespace {

template <typename T>
std::string Number(T value) {
  std::string out;
  AppendJsonNumber(out, value);
  return out;
}

TEST(AppendJsonNumber, WritesTheShortestTextThatReadsBack) {
  const struct {
    float value;
    const char* text;
  } floats[] = {
      {0.1f, "0.1"},
      {1.35f, "1.35"},
      {12.0f, "12"},
      {-1.0f, "-1"},
      {0.0f, "0"},
      {-0.0f, "-0.0"},
      {1e-7f, "1e-7"},
      {3.4e38f, "3.4e38"},
      {FLT_MAX, "3.4028235e38"},
      {FLT_TRUE_MIN, "1e-45"},
      {0.2699f, "0.2699"},
      {123456792.0f, "123456792"},
      {1e10f, "1e10"},
      {std::numeric_limits<float>::infinity(), "null"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
  };
  for (const auto& c : floats) EXPECT_EQ(Number(c.value), c.text) << c.text;
  const struct {
    double value;
    const char* text;
  } doubles[] = {
      {35.894158, "35.894158"}, {0.1, "0.1"},   {-0.0, "-0.0"},
      {5e-324, "5e-324"},       {1e21, "1e21"}, {DBL_MAX, "1.7976931348623157e308"},
      {136.0, "136"},
  };
  for (const auto& c : doubles) EXPECT_EQ(Number(c.value), c.text) << c.text;
  EXPECT_EQ(Number(std::int32_t{-2147483647 - 1}), "-2147483648");
}

TEST(AppendJsonString, EscapesWhatJsonNeedsAndReadsBackTheSame) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"柱状図 B-1", R"("柱状図 B-1")"},
      {R"(say "N")", R"("say \"N\"")"},
      {R"(C:\logs\)", R"("C:\\logs\\")"},
      {"/", R"("/")"},
      {"a\nb\r\n\t\b\f", R"("a\nb\r\n\t\b\f")"},
      {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x7f", "\"\x7f\""},
      {"😀 𠮷", R"("😀 𠮷")"},
      {"\u2028", "\"\u2028\""},
      {"\uFFFD", "\"\uFFFD\""},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendJsonString(out, c.text);
    EXPECT_EQ(out, c.json);
    JsonTree tree;
    ASSERT_TRUE(tree.Parse(out)) << c.json;
    EXPECT_EQ(tree.Text(JsonTree::Root()), c.text);
  }
}

// Such bytes cannot come from a file read, but a text taken from elsewhere
// must not make a file no reader accepts.
TEST(AppendJsonString, ReplacesBytesThatAreNoUtf8) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"a\xFF"
       "b",
       "\"a\uFFFDb\""},
      {"\xE6\x9F", "\"\uFFFD\uFFFD\""},            // cut short
      {"\xC0\xAF", "\"\uFFFD\uFFFD\""},            // overlong
      {"\xED\xA0\x80", "\"\uFFFD\uFFFD\uFFFD\""},  // a surrogate
      {"\"\xFF\\", "\"\\\"\uFFFD\\\\\""},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendJsonString(out, c.text);
    EXPECT_EQ(out, c.json);
    JsonTree tree;
    EXPECT_TRUE(tree.Parse(out));
  }
}

}  // namespace
}  // namespace borvik::files
