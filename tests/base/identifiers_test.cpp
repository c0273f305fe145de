/*
 * Checks the identifier helpers: which bytes an identifier may hold, lower-casing, and the split
 * of a table name into schema and table. The byte tests work out the expected answer from ASCII
 * ranges, so a result that varied with the locale would show up.
 */
#include "base/identifiers.hpp"

#include <gtest/gtest.h>

// Every byte value, in first and in later place.
TEST(Identifiers, PlainIdentifierOverEveryByte) {
  // Byte 0 is left out: it would end the C string early and test the empty name instead.
  for (int byte = 1; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    SCOPED_TRACE(byte);
    EXPECT_EQ(is_plain_identifier(std::string(1, c).c_str()), letter || c == '_');
    // The leading "a" is valid, so the result depends on the second byte alone; digits are allowed
    // there.
    EXPECT_EQ(is_plain_identifier((std::string("a") + c).c_str()), letter || digit || c == '_');
  }
  EXPECT_FALSE(is_plain_identifier(""));
  EXPECT_TRUE(is_plain_identifier("AREA_2"));
}

TEST(Identifiers, LowerCasesAsciiCapitalsOnly) {
  for (int byte = 1; byte < 256; ++byte) {
    std::string text(1, static_cast<char>(byte));
    // ASCII capitals lie 32 below their small letters: 'A' is 65, 'a' is 97.
    const char expected = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : text[0];
    EXPECT_EQ(to_lower_in_place(text)[0], expected) << byte;
  }
}

TEST(Identifiers, TableNameIsOneOrTwoPlainIdentifiers) {
  struct Case {
    const char* text;
    bool plain;
    const char* schema;
    const char* table;
  };
  const Case cases[] = {
      {"world", true, "", "world"},  {"gis.world", true, "gis", "world"},
      {"_s.t_2", true, "_s", "t_2"}, {".world", false, "", ""},
      {"gis.", false, "", ""},       {"gis..world", false, "", ""},
      {"a.b.c", false, "", ""},      {"9gis.world", false, "", ""},
      {"gis.9world", false, "", ""}, {"gis .world", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(is_plain_table_name(c.text), c.plain);
    // Only names that pass the check are split.
    if (!c.plain) continue;
    const TableNameParts parts = table_name_parts(c.text);
    EXPECT_EQ(parts.schema, c.schema);
    EXPECT_EQ(parts.table, c.table);
  }
}
