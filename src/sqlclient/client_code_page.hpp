// The runtime's client code page setting (like a client locale): the code
// page of the texts that the client binds, converted to UTF-8 on their way
// to the database.
#pragma once

#include <cstddef>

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
