// JSON texts written by hand: strings escaped so that any text, a file name
// with quotes, control characters or bytes that are not UTF-8 included,
// gives a document every JSON parser reads.
#pragma once

#include <string>
#include <string_view>

// Appends `text` as a JSON string, quotes included: the quote, the backslash
// and the control characters escaped, and each byte that is no part of
// well-formed UTF-8 as the character of its number (\u00HH).
void append_json_string(std::string& json, std::string_view text);
