// The tests and changes that names pass before they may stand in SQL text.
#pragma once

#include <string>

// Turns the ASCII capitals A to Z into small letters, in place; other bytes
// stay. Returns the same text.
std::string& to_lower_in_place(std::string& text);

// True for one or more characters, the first an ASCII letter or underscore,
// each further one an ASCII letter, digit or underscore.
bool is_plain_identifier(const char* text);
