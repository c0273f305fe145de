/*
 * Turns single-byte code page text into UTF-8 in one pass, copying bytes below 0x80 and looking up
 * the others in the page's table.
 */
#include "load/text_recoding.hpp"

std::size_t recode_to_utf8(const CodePage& page, const char* text, char* out) {
  std::size_t written = 0;
  for (const char* at = text; *at != '\0'; ++at) {
    const auto byte = static_cast<unsigned char>(*at);
    if (byte < 0x80) {
      out[written++] = static_cast<char>(byte);
      continue;
    }
    const char32_t point = page.high[byte - 0x80];  // every page's points lie below U+10000
    if (point < 0x800) {
      out[written++] = static_cast<char>(0xC0 | (point >> 6));
    } else {
      out[written++] = static_cast<char>(0xE0 | (point >> 12));
      out[written++] = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    }
    // Ends both forms: 0xE9 becomes C3 A9, 0x20AC becomes E2 82 AC.
    out[written++] = static_cast<char>(0x80 | (point & 0x3F));
  }
  out[written] = '\0';
  return written;
}
