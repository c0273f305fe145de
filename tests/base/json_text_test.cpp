#include "base/json_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Escape {
  std::string text;
  const char* json;
};

// Any text gives a string every JSON parser reads: what JSON escapes, and
// bytes that are no part of well-formed UTF-8 as characters of their own.
const Escape kEscapes[] = {
    {"roads", "\"roads\""},
    {"a \"b\" c\\d", "\"a \\\"b\\\" c\\\\d\""},
    {"tab\tnew\nline\x7F", "\"tab\\u0009new\\u000Aline\\u007F\""},
    {"Stra\xC3\x9F"
     "e \xE6\x97\xA5",
     "\"Stra\xC3\x9F"
     "e \xE6\x97\xA5\""},
    {"caf\xE9", "\"caf\\u00E9\""},              // Windows-1252, not UTF-8
    {"\xE6\x97", "\"\\u00E6\\u0097\""},         // a character cut short
    {"\xC0\xAF", "\"\\u00C0\\u00AF\""},         // an overlong form
    {std::string("a\0b", 3), "\"a\\u0000b\""},  // a NUL inside
};

TEST(JsonText, EscapesEveryTextIntoAValidString) {
  for (const Escape& e : kEscapes) {
    std::string json;
    append_json_string(json, e.text);
    EXPECT_EQ(json, e.json) << e.text;
  }
}

}  // namespace
