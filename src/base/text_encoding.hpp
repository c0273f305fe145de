// Text in the client's code page on its way to a database that keeps UTF-8:
// the runtime's client code page setting (like a client locale) and a
// converter that never stores a text half-converted or guessed.
#pragma once

#include <iconv.h>
#include <cstddef>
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
struct Utf8Converter {
  iconv_t handle = reinterpret_cast<iconv_t>(-1);  // none: the input is UTF-8 already
  std::vector<char> buffer;                        // the last result and its terminator
  std::size_t length = 0;                          // bytes of the last result
};

// Prepares a converter from `code_page`, a name of the C library's iconv.
// Returns false when the C library cannot convert from it.
bool open_utf8_converter(Utf8Converter& converter, const char* code_page);
void close_utf8_converter(Utf8Converter& converter);

// Converts `length` bytes to UTF-8 into the converter's buffer, zero-
// terminated. Returns false, and leaves an empty result, when a byte has no
// mapping in the code page or the bytes do not decode in it: nothing is
// dropped, replaced or approximated. A UTF-8 input is only validated.
bool convert_to_utf8(Utf8Converter& converter, const char* text, std::size_t length);

// The code page of the texts that the client binds, as an iconv name; set
// before CONNECT. Until set, texts are taken to be UTF-8. A code page the C
// library cannot convert from ends the run.
void sql_set_client_code_page(const char* iconv_name);
const char* sql_client_code_page();

// Converts a bound text from the client code page to UTF-8 with the runtime's
// own converter. Returns the zero-terminated result, valid until the next
// call, and its length in *utf8_length; with a UTF-8 client code page, `text`
// itself (not zero-terminated). nullptr when the text cannot be converted.
const char* sql_client_text_to_utf8(const char* text, std::size_t length, std::size_t* utf8_length);

// The same for the text of value `item` of a statement (its place among the
// statement's values, counting from 1), which sets `column` ("" when not
// known). A text that does not convert raises SQLCODE -1213, SQLSTATE 22021,
// with a message that names the value, the column and the bytes, and gives
// nullptr.
const char* sql_bound_text_to_utf8(const char* text, std::size_t length, int item,
                                   const char* column, std::size_t* utf8_length);
