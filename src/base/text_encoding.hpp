// UTF-8 checks, and a converter from a code page to UTF-8 that never stores a
// text half-converted or guessed.
#pragma once

#include <iconv.h>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// True when every byte is ASCII (below 0x80).
bool is_ascii(const char* text, std::size_t length);

// True when the bytes are well-formed UTF-8: no stray continuation byte, no
// cut sequence, no overlong form, no surrogate, nothing past U+10FFFF.
bool is_valid_utf8(const char* text, std::size_t length);

// The length of a text without its last character when the text ends in the
// middle of it: the first bytes of a UTF-8 sequence, or a lead byte of a
// double-byte code page (932, 936, 949, 950). A writer that fits a text to
// its field by bytes leaves such a cut character. `length` for any other
// text, the code pages of one byte a character included.
std::size_t length_without_cut_character(const char* text, std::size_t length,
                                         const char* code_page);

// The number of characters of a well-formed UTF-8 text.
std::size_t utf8_character_count(const char* text, std::size_t length);

// Converts texts of one code page to UTF-8. The buffer only grows, so that
// converting row after row allocates nothing once it is large enough.
// The handle of a converter whose input is UTF-8 already.
inline const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

struct Utf8Converter {
  iconv_t handle = kNoConversion;    // none: the input is UTF-8 already
  std::vector<char> buffer;          // the last result and its terminator
  std::size_t length = 0;            // bytes of the last result
  bool keep_unmapped_bytes = false;  // a byte without a character is kept as U+0080 to U+00FF
  bool kept = false;                 // the last result kept such a byte
};

// Prepares a converter from `code_page`, a name of the C library's iconv.
// Returns false when the C library cannot convert from it.
bool open_utf8_converter(Utf8Converter& converter, const char* code_page);
void close_utf8_converter(Utf8Converter& converter);

// Converts `length` bytes to UTF-8 into the converter's buffer, zero-
// terminated. Returns false, and leaves an empty result, when a byte has no
// mapping in the code page or the bytes do not decode in it: nothing is
// dropped, replaced or approximated. With keep_unmapped_bytes, a byte of a
// single-byte page that has no character there becomes the character of its
// number instead, and `kept` says so. A UTF-8 input is only validated.
bool convert_to_utf8(Utf8Converter& converter, const char* text, std::size_t length);

// A text of the data set as the user reads it: converted from `code_page` to
// UTF-8 (the raw bytes when it does not convert), with every control byte
// and every byte that stays unconverted shown as \xHH.
std::string shown_text(std::string_view text, const char* code_page);
