// dBASE character fields into UTF-8, the text form that both databases
// store. A table's language driver byte names the code page its texts were
// written in; a table that names none, or a page not listed, keeps its bytes
// as stored.
#pragma once

#include <cstddef>

struct CodePage {
  const char* name;    // as the code page is known, e.g. "CP1252"
  char32_t high[128];  // the code point of each byte from 0x80 to 0xFF
};

// NEEDSWORK: the multi-byte pages (CP932, CP936, CP949, CP950) and a few
// rare single-byte ones pass their bytes unchanged.
const CodePage* code_page_of_language_driver(int language_driver);

// The most bytes that recoding one byte can take in UTF-8.
inline constexpr std::size_t kMaxUtf8PerByte = 3;

// Recodes `text` (zero-terminated) into `out`, which has room for
// kMaxUtf8PerByte bytes per byte of text and the terminator. Returns the
// number of bytes written, the terminator not counted.
std::size_t recode_to_utf8(const CodePage& page, const char* text, char* out);
