// The one statement of what a number, date or boolean column takes from a
// text, as the server's input for its type reads it: which texts convert, the
// value they make (range-checked, rounded to a decimal's scale) and why the
// others do not. Both engines read a bound text through it; each then stores
// the value in its own form and words a refusal as it always has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/datetime.hpp"
#include "sqlclient/number_text.hpp"

enum class NumberType : std::uint8_t { int16, int32, int64, float32, float64, decimal };

// A number column. A decimal's precision is 0 when it has none (no range) and
// its scale -1 when it has none (a floating decimal, kept as written).
struct NumberColumn {
  NumberType type = NumberType::float64;
  int precision = 0;
  int scale = -1;
};

enum class NumberVerdict : std::uint8_t {
  converts,
  not_a_number,   // no text of the type's form
  out_of_range,   // a number the type does not hold
  beyond_format,  // a decimal's exponent past +-1000, past every decimal's format
};

enum class DecimalSpecial : std::uint8_t { none, nan, infinity, negative_infinity };

// What a text converted to, by its column's type: `integer` for the integer
// types; `real` for the float types (NaN and the infinities included); for a
// decimal, `special`, else `number`: the text as written or, where it was
// rounded to the column's scale, the rounded digits (views into the text the
// rule was given or into `rounded`, so a copy views the original's).
struct NumberValue {
  std::int64_t integer = 0;
  double real = 0;
  DecimalSpecial special = DecimalSpecial::none;
  NumberText number;
  DecimalDigits rounded;
};

// The server's blanks around a value, which its number input skips.
std::string_view without_blanks(std::string_view text);

// Reads `text` (blanks around it allowed) for `column`.
NumberVerdict read_number(std::string_view text, const NumberColumn& column, NumberValue* value);

// `number`'s integer digits as an integer of `bits` bits; false when it does
// not hold them.
bool integer_value(const NumberText& number, int bits, std::int64_t* value);

// The double nearest to a decimal number text; an infinity past a double's
// range, and `underflow` set when a nonzero number rounds to zero.
double number_text_value(const NumberText& number, bool* underflow);

// 10^exponent, exact where a double holds it.
double power_of_ten(int exponent);

// `digits` as the number text it stands for, viewing into it.
NumberText decimal_number_text(const DecimalDigits& digits);

// A boolean: true, false, yes and no or the start of one, on, off or "of",
// 1 and 0, in any case, with blanks around. False for any other text.
bool read_boolean(std::string_view text, bool* value);

// A date: yyyy-mm-dd or yyyymmdd naming a day of the calendar, with blanks
// around. False for any other text.
bool read_date(std::string_view text, DateValue* date);
