/*
 * Checks the conversion of single-byte text to UTF-8, from the choice of a page by language driver
 * number to the bytes written. One test compares known texts; the other sweeps the pages that the
 * driver numbers reach and checks the form of each character. A driver without a page yields null,
 * which means the bytes stay as stored.
 */
#include "load/text_recoding.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string recode(int language_driver, const std::string& text) {
  const CodePage* page = code_page_of_language_driver(language_driver);
  if (page == nullptr) return "(stored bytes)";
  // Sized for the worst case plus the terminating zero, then cut to the returned length, which
  // does not count that zero.
  std::string out(text.size() * kMaxUtf8PerByte + 1, '?');
  out.resize(recode_to_utf8(*page, text.c_str(), out.data()));
  return out;
}

TEST(TextRecoding, LanguageDriversNameTheirCodePages) {
  const struct {
    int language_driver;
    std::string text;
    std::string utf8;
  } cases[] = {
      {0x57, "caf\xE9", "caf\xC3\xA9"},        // ISO-8859-1
      {0x03, "\x80 5", "\xE2\x82\xAC 5"},      // CP1252: the euro sign
      {0x58, "\x81", "\xEF\xBF\xBD"},          // a byte CP1252 leaves undefined
      {0x01, "caf\x82", "caf\xC3\xA9"},        // CP437
      {0x02, "\xD5", "\xC4\xB1"},              // CP850: dotless i
      {0xC9, "\xC0\xE1", "\xD0\x90\xD0\xB1"},  // CP1251: Cyrillic
      {0xC8, "\x8A", "\xC5\xA0"},              // CP1250
      {0x26, "\x80", "\xD0\x90"},              // CP866
      {0x57, "plain ASCII", "plain ASCII"},
      {0x00, "caf\xE9", "(stored bytes)"},   // no code page named
      {0x4D, "\xC4\xE3", "(stored bytes)"},  // a multi-byte page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language_driver);
    EXPECT_EQ(recode(c.language_driver, c.text), c.utf8);
  }
}

TEST(TextRecoding, EveryByteOfEveryPageGivesOneCharacter) {
  for (int language_driver = 0; language_driver < 256; ++language_driver) {
    const CodePage* page = code_page_of_language_driver(language_driver);
    if (page == nullptr) continue;
    SCOPED_TRACE(page->name);
    // Zero is left out because it ends the text.
    for (int byte = 1; byte < 256; ++byte) {
      const char text[2] = {static_cast<char>(byte), '\0'};
      char out[kMaxUtf8PerByte + 1];
      const std::size_t written = recode_to_utf8(*page, text, out);
      ASSERT_GE(written, 1u);
      ASSERT_LE(written, kMaxUtf8PerByte);
      // A lead byte and continuation bytes only: one well-formed character.
      const auto lead = static_cast<unsigned char>(out[0]);
      // The lead byte tells the length: 0xC3 means two bytes, 0xE2 three. A four-byte character
      // would fail here.
      const std::size_t expected = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
      EXPECT_EQ(written, expected) << byte;
      for (std::size_t k = 1; k < written; ++k) {
        // Continuation bytes have 10 as their top two bits.
        EXPECT_EQ(static_cast<unsigned char>(out[k]) & 0xC0, 0x80) << byte;
      }
    }
  }
}

}  // namespace
