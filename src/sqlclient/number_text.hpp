// The one reading of a decimal number text that both engines share: an
// optional sign, digits with at most one decimal point among or around them,
// and an optional exponent. What a number of that form may be for a column
// (an integer, in range, rounded) is each engine's own rule.
#pragma once

#include <string_view>

struct NumberText {
  bool negative = false;             // a leading '-'
  std::string_view integer_digits;   // the digits before the point; may be empty
  bool has_point = false;            // a decimal point follows them
  std::string_view fraction_digits;  // the digits after it; may be empty
  bool has_exponent = false;         // an 'e' or 'E' and its digits follow
  bool exponent_negative = false;    // the exponent's sign is '-'
  std::string_view exponent_digits;  // never empty when has_exponent
};

// Splits `text`, whose blanks the caller has trimmed, into its parts (views
// into `text`). Returns false unless the whole text is one number of that
// form with at least one digit before the exponent.
bool parse_number_text(std::string_view text, NumberText* number);
