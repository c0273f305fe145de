// Text helpers of the runtime that the utility uses outside the database.
#pragma once

#include <cstdint>

// 0 when the two texts are equal byte for byte (letter case counts).
int dbk_text_compare(const char* first, const char* second);

// Converts an optional minus sign followed by one or more decimal digits, and
// nothing else, to a signed 32-bit integer. Returns 0 on success; nonzero when
// the text has another form or its value lies outside the 32-bit range.
int dbk_text_to_int32(const char* text, std::int32_t* value);
