/*
 * Exercises text conversion at two levels: a converter opened for one code page, and the client
 * code page of the process, through which bound texts pass. Tables of raw bytes give the expected
 * UTF-8 or a refusal, and the checks for valid, ASCII and cut text are run on bytes in the same
 * way. The client code page is state shared by the whole process, so the tests that change it
 * leave it at UTF-8 when they end.
 */
#include "base/text_encoding.hpp"
#include "sqlclient/client_code_page.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sqlclient/diagnostics.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "support/fatal_capture.hpp"

namespace {

// The input is a std::string so that its length goes with it. Some literals are split after an
// escape: in "Stra\xDF" "e" the letter e would otherwise be read as one more hex digit.
struct Conversion {
  const char* code_page;
  std::string input;
  const char* utf8;  // nullptr: the text is refused
};

// The same bytes mean different characters in different code pages.
const Conversion kConversions[] = {
    {"CP1252", "Caf\xE9", "Café"},
    {"ISO-8859-1", "Caf\xE9", "Café"},
    {"CP850", "Caf\xE9", "CafÚ"},
    {"CP437", "Caf\xE9", "CafΘ"},
    {"CP437", "Caf\x82", "Café"},
    {"CP850", "Caf\x82", "Café"},
    {"CP1252",
     "Stra\xDF"
     "e",
     "Straße"},
    {"CP437",
     "Stra\xE1"
     "e",
     "Straße"},
    {"CP850", "M\x81nchen", "München"},
    {"CP1252", "M\xFCnchen", "München"},
    {"CP437", "\xC9\xCD\xBB\xB3\xC8\xCD\xBC", "╔═╗│╚═╝"},
    {"CP850", "\xC9\xCD\xBB\xB3\xC8\xCD\xBC", "╔═╗│╚═╝"},
    {"CP437", "\x9B", "¢"},
    {"CP850", "\x9B", "ø"},
    {"CP1252", "\x80", "€"},
    {"ISO-8859-1", "\x80", "\xC2\x80"},
    {"CP1252", "\x81", nullptr},  // no character in Windows-1252
    {"CP1252",
     "ab\x81"
     "cd",
     nullptr},
    {"CP866", "\x8F\xE0\xA8\xA2\xA5\xE2", "Привет"},
    {"CP1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
    {"CP932", "\x93\xFA\x96\x7B", "日本"},
    {"CP932", "\x93\xFA\x96", nullptr},  // the last character is cut
    {"UTF-8", "Caf\xC3\xA9", "Café"},
    {"UTF-8", "Caf\xE9", nullptr},
    {"UTF-8", "\xC3", nullptr},
    {"CP437", "", ""},
    {"CP1252", "plain ASCII  ", "plain ASCII  "},
};

}  // namespace

TEST(TextEncoding, ConvertsFromEachCodePageOrRefuses) {
  for (const Conversion& c : kConversions) {
    SCOPED_TRACE(std::string(c.code_page) + " " + c.input);
    Utf8Converter converter;
    ASSERT_TRUE(open_utf8_converter(converter, c.code_page));
    const bool converted = convert_to_utf8(converter, c.input.data(), c.input.size());
    ASSERT_EQ(converted, c.utf8 != nullptr);
    // A refusal must leave an empty text, so "" is expected both for a refused input and for an
    // empty one. The assertion on the return value tells the two apart.
    const std::string expected = c.utf8 != nullptr ? c.utf8 : "";
    EXPECT_EQ(std::string(converter.buffer.data(), converter.length), expected);
    // The terminator stands at index length, outside the counted bytes, so the buffer needs room
    // for one byte more than the text.
    EXPECT_EQ(converter.buffer[converter.length], '\0');
    close_utf8_converter(converter);
  }
}

// One converter takes five texts in a row, the fourth of them refused, to show that neither the
// storage nor the result depends on what came before.
TEST(TextEncoding, ReusesItsBufferAndLeavesNothingOfTheLastText) {
  Utf8Converter converter;
  ASSERT_TRUE(open_utf8_converter(converter, "CP1252"));
  const std::string long_text(5000, '\xE9');
  ASSERT_TRUE(convert_to_utf8(converter, long_text.data(), long_text.size()));
  // In CP1252 the byte E9 is é, which takes two bytes in UTF-8, so 5000 bytes become 10000.
  EXPECT_EQ(converter.length, 10000u);
  // Size and address are noted after the longest text. The short ones that follow must change
  // neither, so the buffer is neither shrunk nor allocated anew.
  const std::size_t capacity = converter.buffer.size();
  const char* storage = converter.buffer.data();
  const struct {
    const char* text;
    const char* utf8;  // "" after a refusal
  } next[] = {{"\xE9t\xE9", "été"}, {"x", "x"}, {"ab\x81", ""}, {"\xE0", "à"}};
  for (const auto& n : next) {
    SCOPED_TRACE(n.utf8);
    // An empty utf8 marks the refusal, so the comparison with '\0' gives the expected return
    // value. "ab\x81" must leave nothing behind although its first two bytes convert, and the à
    // after it must come out as usual.
    EXPECT_EQ(convert_to_utf8(converter, n.text, std::strlen(n.text)), *n.utf8 != '\0');
    EXPECT_STREQ(converter.buffer.data(), n.utf8);
    EXPECT_EQ(converter.length, std::strlen(n.utf8));
  }
  EXPECT_EQ(converter.buffer.size(), capacity);
  EXPECT_EQ(converter.buffer.data(), storage);
  close_utf8_converter(converter);
}

// Many rows sit on an edge of the UTF-8 ranges, with a refused neighbour next to a valid one. E0
// A0 80 is U+0800, the lowest three-byte character, while E0 9F BF would spell U+07FF, which fits
// in two bytes and is therefore overlong.
TEST(TextEncoding, ValidatesUtf8) {
  const struct {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"abc", true},
      {"\xC2\x80", true},
      {"\xDF\xBF", true},
      {"\xE0\xA0\x80", true},
      {"\xED\x9F\xBF", true},  // U+D7FF, just below the surrogates
      {"\xF0\x90\x80\x80", true},
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\x80", false},              // stray continuation byte
      {"\xC0\xAF", false},          // overlong
      {"\xC1\xBF", false},          // overlong
      {"\xE0\x9F\xBF", false},      // overlong
      {"\xF0\x8F\xBF\xBF", false},  // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xFF", false},
      {"\xE2\x82", false},  // cut
      {"a\xE2\x82"
       "a",
       false},
      {"\xE2\x28\xA1", false},
      // Runs of ASCII are checked eight bytes at a time: characters and
      // faults on either side of such a word, and across its end.
      {"abcdefghijklmnop", true},
      {"abcdefghijklmnop\xC3\x9F", true},
      {"abcdefg\xE2\x82\xACxyzxyzxy", true},
      {"abcdefgh\x80", false},
      {"abcdefghijklmno\xE2\x82", false},
      {"\xC3\x9F"
       "abcdefgh\xFF"
       "abcdefgh",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(is_valid_utf8(c.bytes.data(), c.bytes.size()), c.valid);
  }
  // The 17 letters of the last text go one byte past two eight-byte words, so the rest behind
  // whole words is covered too.
  for (const std::string ascii : {"", "abc", "abcdefghijklmnopq"})
    EXPECT_TRUE(is_ascii(ascii.data(), ascii.size())) << ascii;
  // The bytes above 127 stand alone, right behind two full words, and in the last place of the
  // first word.
  for (const std::string other : {"\x80", "abcdefghijklmnop\xC3\x9F",
                                  "abcdefg\xFF"
                                  "abcdefgh"})
    EXPECT_FALSE(is_ascii(other.data(), other.size())) << testing::PrintToString(other);
  // The text has 11 bytes but only 10 are passed, so the last character is cut after E2 95. It
  // still counts: S, t, r, a, ß, e, the space and the cut one make 8.
  EXPECT_EQ(utf8_character_count("Stra\xC3\x9F"
                                 "e \xE2\x95\x94",
                                 10),
            8u);
}

// An end is cut off only when further bytes could complete it: "ab\xE2\x95" gives 2, but "ab\xFF"
// stays at 3. In the double-byte pages a byte's role depends on those before it. Three bytes 93 in
// CP932 are one whole character and a lone lead byte, so 2 remain; looking at the last two bytes
// alone could not tell this.
TEST(TextEncoding, FindsACharacterCutAtTheEnd) {
  const struct {
    // One row spells its page cp949, so a double-byte page must be recognised in lower case as
    // well.
    const char* code_page;
    std::string bytes;
    std::size_t length;  // without the cut character
  } cases[] = {
      {"UTF-8", "abc", 3},
      {"UTF-8", "", 0},
      {"UTF-8", "ab\xC3", 2},
      {"UTF-8", "ab\xC3\xA9", 4},
      {"UTF-8", "ab\xE2", 2},
      {"UTF-8", "ab\xE2\x95", 2},
      {"UTF-8", "ab\xE2\x95\x94", 5},
      {"UTF-8", "a\xF0\x9F\x98", 1},
      {"UTF-8", "\xF0", 0},
      {"UTF-8", "ab\xFF", 3},                 // no character at all: left to the validation
      {"UTF-8", "ab\x95\x94", 4},             // continuations without a lead
      {"UTF-8", "ab\xE0\x80", 4},             // cannot begin a character: overlong
      {"UTF-8", "ab\xED\xA0", 4},             // cannot begin a character: surrogate
      {"UTF-8", "a\xC3\xA9\x80\x80\x80", 6},  // nothing to cut: too many continuations
      {"CP932", "ab\x93", 2},
      {"CP932", "\x93\xFA", 2},  // a whole character
      {"CP932", "\x93\xFA\x93", 2},
      {"CP932", "\x93\x93\x93", 2},  // the second byte of a character lies in the lead range
      {"CP932", "ab\xB6", 3},        // half-width katakana: one byte
      {"CP936", "ab\xC4", 2},
      {"CP950", "\xA4\xA4\xA4", 2},
      {"cp949", "\xB0\xA1\xB0", 2},
      {"CP1252", "Caf\xE9", 4},
      {"ISO-8859-1", "ab\xC3", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code_page) + " " + testing::PrintToString(c.bytes));
    EXPECT_EQ(length_without_cut_character(c.bytes.data(), c.bytes.size(), c.code_page), c.length);
  }
}

TEST(TextEncoding, ClientCodePageConvertsBoundTexts) {
  sql_set_client_code_page("CP850");
  EXPECT_STREQ(sql_client_code_page(), "CP850");
  std::size_t length = 0;
  const char* text = sql_client_text_to_utf8("\x82t\x82", 3, &length);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "été");
  // Each é takes two bytes in UTF-8 and the t one, so three CP850 bytes become five.
  EXPECT_EQ(length, 5u);
  sql_set_client_code_page("UTF-8");
  // In UTF-8 the byte 82 can only continue a character, and there is none before it.
  EXPECT_EQ(sql_client_text_to_utf8("\x82", 1, &length), nullptr);
  EXPECT_EQ(fatal_message_of([] { sql_set_client_code_page("NO-SUCH-PAGE"); }),
            "Code page NO-SUCH-PAGE cannot be converted to UTF-8 by this system's C library.");
  // The refused name must not displace the page that was set before it.
  EXPECT_STREQ(sql_client_code_page(), "UTF-8");
}

TEST(TextEncoding, TextThatDoesNotConvertIsAnSqlErrorNamingTheValue) {
  sql_set_client_code_page("CP1252");
  // The bad byte lies so far back that the message cuts the value short, with three dots, before
  // reaching it.
  const std::string long_text = std::string(70, 'a') + "\x81";
  const struct {
    std::string text;
    const char* column;
    // The bad byte and the backslash are both written as \x escapes, so a \x81 in the message
    // cannot be mistaken for four typed characters. The quote in c'd stays as it is. With an empty
    // column name the part in parentheses is dropped.
    const char* message;
  } cases[] = {
      {"ab\x81\\c'd", "NAME", "Value 3 (column NAME) is not valid CP1252 text: 'ab\\x81\\x5Cc'd'"},
      {"\x8D", "", "Value 3 is not valid CP1252 text: '\\x8D'"},
      {long_text, "NAME",
       "Value 3 (column NAME) is not valid CP1252 text: "
       "'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Clears what the previous row left, so that exception 1, read below, belongs to this row.
    diag_clear();
    std::size_t length = 0;
    EXPECT_EQ(sql_bound_text_to_utf8(c.text.data(), c.text.size(), 3, c.column, &length), nullptr);
    std::int32_t code = 0;
    std::int32_t message_length = 0;
    // An SQLSTATE has five characters; the sixth place is for the terminator.
    char state[6];
    char message[256] = "";
    sql_get_diagnostics_exception(1, &code, state, message, &message_length);
    EXPECT_EQ(code, kSqlConversion);
    EXPECT_STREQ(state, "22021");
    EXPECT_STREQ(message, c.message);
  }
  sql_set_client_code_page("UTF-8");
}
