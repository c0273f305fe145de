/*
 * Checks how text for numeric, integer, float, boolean and character values is read into
 * PostgreSQL values or refused with an SQLSTATE. Each test walks a table whose last column holds
 * either the expected result or the expected state, and compares whichever outcome came back. A
 * text accepted by mistake fails too, since its value is then compared with the state.
 */
#include "engines/postgres/postgres_text_input.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "sqlclient/diagnostics.hpp"
#include "sqlclient/runtime.hpp"

namespace postgres {

namespace {

// The loop variable is unsigned so that bytes from 0x80 up print as two digits instead of being
// sign-extended; the buffer holds those two and the NUL.
std::string hex(const std::string& bytes) {
  std::string text;
  char digits[3];
  for (unsigned char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", c);
    text += digits;
  }
  return text;
}

// Precision in the high 16 bits, scale in the low ones, and 4 added: 5 * 65536 + 2 + 4 = 327686.
constexpr int kNumeric5_2 = (5 << 16 | 2) + 4;

TEST(PostgresTextInputTest, NumericWireFormAndTypeModifier) {
  struct Case {
    const char* text;
    int typmod;
    const char* wire_or_state;  // hex of the wire form, or the SQLSTATE raised
  };
  // The wire form is four 16-bit words (digit count, weight, sign, decimal places), then
  // base-10000 digits. 12.500 gives 2 digits, weight 0, sign 0 and 3 places, then 000C = 12 and
  // 1388 = 5000. At two places 999.994 rounds to 999.99 and fits, while 999.995 rounds to 1000.00,
  // a digit too many for precision 5.
  const Case cases[] = {
      {"12.500", -1, "0002000000000003000C1388"},
      {"   -0.5 ", -1, "0001FFFF400000011388"},
      {".5", -1, "0001FFFF000000011388"},
      {"1e5", -1, "000100010000000000 0A"},
      {"0", -1, "0000000000000000"},
      {"-0.00", -1, "0000000000000002"},
      {"NaN", -1, "00000000C0000000"},
      {"123.456", kNumeric5_2, "0002000000000002007B11F8"},
      {"999.994", kNumeric5_2, "000200000000000203E726AC"},
      {"999.995", kNumeric5_2, "22003"},
      {"0.005", kNumeric5_2, "0001FFFF000000020064"},
      {"1e-5", kNumeric5_2, "0000000000000002"},
      // Fewer digits than places once rounded: 0.06, not an overflow.
      {"6.122668E-02", kNumeric5_2, "0001FFFF000000020258"},
      {"4.9E-03", kNumeric5_2, "0000000000000002"},
      {"-0.004", kNumeric5_2, "0000000000000002"},
      {"1e3", kNumeric5_2, "22003"},
      {"Infinity", kNumeric5_2, "22003"},
      {"1e5000", -1, "22003"},
      {"abc", -1, "22P02"},
      {"1e", -1, "22P02"},
      {"", -1, "22P02"},
      {"1.2.3", -1, "22P02"},
      {"- 1", -1, "22P02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    diag_clear();
    std::string wire;
    std::string expected = c.wire_or_state;
    std::erase(expected, ' ');
    if (pg_input_numeric(c.text, c.typmod, &wire)) {
      EXPECT_EQ(hex(wire), expected);
    } else {
      EXPECT_STREQ(sqlstate(), expected.c_str());
      EXPECT_LT(sqlcode(), 0);
    }
  }
}

TEST(PostgresTextInputTest, IntegersFloatsAndBooleansAsTheServerReadsThem) {
  struct Case {
    const char* type;
    const char* text;
    const char* value_or_state;  // the value read, or the SQLSTATE raised
  };
  const Case cases[] = {
      {"int2", " 42 ", "42"},
      {"int2", "+7", "7"},
      {"int2", "-32768", "-32768"},
      {"int2", "32768", "22003"},
      {"int4", "1.5", "22P02"},
      {"int4", "", "22P02"},
      {"int4", "-", "22P02"},
      {"int8", "9223372036854775807", "9223372036854775807"},
      {"int8", "-9223372036854775808", "-9223372036854775808"},
      {"int8", "9223372036854775808", "22003"},
      {"int8", "99999999999999999999999", "22003"},
      {"float8", " 1.5 ", "1.5"},
      {"float8", "1e400", "22003"},
      {"float8", "NaN", "nan"},
      {"float8", "1,5", "22P02"},
      {"bool", "TRUE", "1"},
      {"bool", " y ", "1"},
      {"bool", "on", "1"},
      {"bool", "of", "0"},
      {"bool", "0", "0"},
      {"bool", "o", "22P02"},
      {"bool", "maybe", "22P02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " '" + c.text + "'");
    diag_clear();
    std::string type = c.type;
    std::string got;
    bool ok = false;
    if (type.starts_with("int")) {
      std::int64_t value = 0;
      ok = pg_input_integer(c.text, type == "int2" ? 16 : type == "int4" ? 32 : 64, &value);
      got = std::to_string(value);
    } else if (type == "float8") {
      double value = 0;
      ok = pg_input_float(c.text, 64, &value);
      // NaN is spelled by hand because its printed form can carry a sign; 1.5 prints as 1.500000
      // and is cut to three characters.
      got = std::isnan(value) ? "nan" : std::to_string(value).substr(0, 3);
    } else {
      bool value = false;
      ok = pg_input_boolean(c.text, &value);
      got = value ? "1" : "0";
    }
    EXPECT_EQ(ok ? got : std::string(sqlstate()), c.value_or_state);
  }
}

TEST(PostgresTextInputTest, TextIsUtf8WithinTheTypeModifier) {
  struct Case {
    const char* text;
    int typmod;
    const char* kept_or_state;
  };
  // A modifier of 3 + 4 allows three characters, not bytes: the third row is 5 bytes long but 3
  // characters, so it is kept whole.
  const Case cases[] = {
      {"abc  ", 3 + 4, "abc"},
      {"abcd", 3 + 4, "22001"},
      {"\xC3\xA9t\xC3\xA9", 3 + 4, "\xC3\xA9t\xC3\xA9"},
      {"caf\xE9", -1, "22021"},       // Latin-1, not UTF-8
      {"\xC0\xAF", -1, "22021"},      // overlong
      {"\xED\xA0\x80", -1, "22021"},  // surrogate
      {"\xE2\x82", -1, "22021"},      // cut short
      {"any length at all", -1, "any length at all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    diag_clear();
    std::string text = c.text;
    // The call may change text in place; the conditional operator completes it before text is
    // read.
    EXPECT_EQ(pg_input_text(&text, c.typmod, "character") ? text : std::string(sqlstate()),
              c.kept_or_state);
  }
}

}  // namespace

}  // namespace postgres
