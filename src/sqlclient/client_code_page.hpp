// The runtime's client code page setting (like a client locale): the code
// page of the texts that the client binds, converted to UTF-8 on their way
// to the database.
#pragma once

#include <cstddef>
#include <cstdint>

// What the runtime makes of a byte that has no character in the client
// code page: an error for its value, or, for a code page that was only
// judged from the texts, the character of its number (as ISO-8859-1 reads
// it), so that a wrong judgement costs a letter rather than a row.
enum class UnmappedBytes : std::uint8_t { reject, keep };

// The code page of the texts that the client binds, as an iconv name; set
// before CONNECT. Until set, texts are taken to be UTF-8. A code page the C
// library cannot convert from ends the run.
void sql_set_client_code_page(const char* iconv_name,
                              UnmappedBytes unmapped = UnmappedBytes::reject);
const char* sql_client_code_page();
bool sql_client_keeps_unmapped_bytes();

// The texts converted since the code page was set that kept a byte as the
// character of its number.
std::int64_t sql_client_texts_kept();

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
