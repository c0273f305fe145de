// The one reading of a decimal number text that both engines share: an
// optional sign, digits with at most one decimal point among or around them,
// and an optional exponent. What a number of that form may be for a column
// (an integer, in range, rounded) is in value_rules.hpp.
#pragma once

#include <string>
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

// A number as decimal digits without an exponent, the last `scale` of them
// after the point: 1.5e1 is "15" at scale 0, 6.1e-2 at scale 2 is "06".
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int scale = 0;
};

// Writes `number` as digits at its own scale (`scale` -1) or at `scale`
// decimals, rounded half away from zero as SQL's decimal rounds, padded with
// zeros when it has fewer. Returns false when the exponent lies beyond
// +-1000, past the range of every column and of the server's numeric.
bool decimal_digits(const NumberText& number, int scale, DecimalDigits* decimal);
