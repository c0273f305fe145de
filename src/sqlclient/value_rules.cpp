#include "sqlclient/value_rules.hpp"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>

namespace {

bool is_blank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool equals_ignoring_case(std::string_view text, const char* word) {
  return std::strlen(word) == text.size() && strncasecmp(word, text.data(), text.size()) == 0;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::size_t kExactPowers = std::size(kExactPowersOfTen);

// Most dBASE numbers have few digits: up to 15 significant digits and no
// exponent, the digits as an integer divided by a power of ten is one
// correctly rounded division, the value strtod would give. Returns false for
// the texts that need strtod.
bool exact_value(const NumberText& number, double* value) {
  if (number.has_exponent || number.fraction_digits.size() >= kExactPowers) return false;
  int significant = 0;
  std::uint64_t mantissa = 0;
  for (const std::string_view part : {number.integer_digits, number.fraction_digits}) {
    for (const char c : part) {
      if ((significant > 0 || c != '0') && ++significant > 15) return false;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    }
  }
  const double magnitude =
      static_cast<double>(mantissa) / kExactPowersOfTen[number.fraction_digits.size()];
  *value = number.negative ? -magnitude : magnitude;
  return true;
}

// A NUL-terminated copy of a number text's parts for strtod, on the stack
// where it fits: every row's long number goes through one.
class TerminatedText {
 public:
  TerminatedText(std::initializer_list<std::string_view> parts) {
    std::size_t length = 0;
    for (const std::string_view part : parts) length += part.size();
    if (length >= sizeof small_) large_.resize(length);
    text_ = length >= sizeof small_ ? large_.data() : small_;
    length_ = 0;
    for (const std::string_view part : parts) {
      part.copy(text_ + length_, part.size());
      length_ += part.size();
    }
    text_[length_] = '\0';
  }
  TerminatedText(const TerminatedText&) = delete;
  TerminatedText& operator=(const TerminatedText&) = delete;

  const char* c_str() const { return text_; }
  std::size_t size() const { return length_; }

 private:
  char small_[128];
  std::string large_;
  char* text_;
  std::size_t length_;
};

// strtod or strtof on the whole of `text`; `converted` false when a part of
// it is no number.
double parse_float(std::string_view text, int bits, bool* converted, bool* out_of_range) {
  const TerminatedText copy({text});
  char* end = nullptr;
  errno = 0;
  const double value =
      bits == 32 ? std::strtof(copy.c_str(), &end) : std::strtod(copy.c_str(), &end);
  *converted = copy.size() > 0 && end == copy.c_str() + copy.size();
  *out_of_range = errno == ERANGE && (value == 0 || std::isinf(value));
  return value;
}

// Only digits are an integer's input: the server refuses 1.0 and 1e3 too.
NumberVerdict read_integer(std::string_view text, const NumberColumn&, int bits,
                           NumberValue* value) {
  NumberText number;
  if (!parse_number_text(text, &number) || number.integer_digits.empty() || number.has_point ||
      number.has_exponent) {
    return NumberVerdict::not_a_number;
  }
  return integer_value(number, bits, &value->integer) ? NumberVerdict::converts
                                                      : NumberVerdict::out_of_range;
}

// What strtod reads as a whole: a decimal number, a hexadecimal one, the
// infinities and NaN. A magnitude past the type's range is out of range, and
// so is one too small for it.
NumberVerdict read_float(std::string_view text, const NumberColumn&, int bits, NumberValue* value) {
  NumberText number;
  if (bits == 64 && parse_number_text(text, &number) && exact_value(number, &value->real)) {
    return NumberVerdict::converts;
  }
  bool converted = false;
  bool out_of_range = false;
  value->real = parse_float(text, bits, &converted, &out_of_range);
  if (!converted) return NumberVerdict::not_a_number;
  return out_of_range ? NumberVerdict::out_of_range : NumberVerdict::converts;
}

// The words a decimal takes: NaN, and the infinities where the type has no
// precision to hold them out.
NumberVerdict read_decimal_word(std::string_view text, const NumberColumn& column,
                                NumberValue* value) {
  if (equals_ignoring_case(text, "nan")) {
    value->special = DecimalSpecial::nan;
    return NumberVerdict::converts;
  }
  const bool signed_word = !text.empty() && (text[0] == '-' || text[0] == '+');
  const std::string_view word = text.substr(signed_word ? 1 : 0);
  if (!equals_ignoring_case(word, "inf") && !equals_ignoring_case(word, "infinity")) {
    return NumberVerdict::not_a_number;
  }
  if (column.precision > 0) return NumberVerdict::out_of_range;
  value->special = text[0] == '-' ? DecimalSpecial::negative_infinity : DecimalSpecial::infinity;
  return NumberVerdict::converts;
}

// A decimal rounds a text with more decimals than its scale, or with an
// exponent, to its scale on the digits themselves, half away from zero (a
// double would round 1.005 down), and holds precision - scale digits before
// the point. Most texts need no rounding, and are taken as written.
NumberVerdict read_decimal(std::string_view text, const NumberColumn& column, int,
                           NumberValue* value) {
  value->special = DecimalSpecial::none;
  NumberText& number = value->number;
  if (!parse_number_text(text, &number)) return read_decimal_word(text, column, value);
  if (column.scale < 0) return NumberVerdict::converts;
  if (number.has_exponent ||
      number.fraction_digits.size() > static_cast<std::size_t>(column.scale)) {
    if (!decimal_digits(number, column.scale, &value->rounded)) {
      return NumberVerdict::beyond_format;
    }
    number = decimal_number_text(value->rounded);
  }
  const std::string_view whole = number.integer_digits;
  const std::size_t digits = whole.size() - std::min(whole.find_first_not_of('0'), whole.size());
  if (column.precision > 0 &&
      digits > static_cast<std::size_t>(std::max(column.precision - column.scale, 0))) {
    return NumberVerdict::out_of_range;
  }
  return NumberVerdict::converts;
}

struct NumberRule {
  NumberType type;
  int bits;
  NumberVerdict (*read)(std::string_view text, const NumberColumn& column, int bits,
                        NumberValue* value);
};

constexpr NumberRule kNumberRules[] = {
    {NumberType::int16, 16, read_integer}, {NumberType::int32, 32, read_integer},
    {NumberType::int64, 64, read_integer}, {NumberType::float32, 32, read_float},
    {NumberType::float64, 64, read_float}, {NumberType::decimal, 0, read_decimal},
};

}  // namespace

std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

NumberVerdict read_number(std::string_view text, const NumberColumn& column, NumberValue* value) {
  const NumberRule& rule = kNumberRules[static_cast<int>(column.type)];
  return rule.read(without_blanks(text), column, rule.bits, value);
}

bool integer_value(const NumberText& number, int bits, std::int64_t* value) {
  // Accumulate toward the negative side, which holds one value more.
  const std::uint64_t limit = std::uint64_t{1} << (bits - 1);
  std::uint64_t magnitude = 0;
  for (const char c : number.integer_digits) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  if (magnitude > (number.negative ? limit : limit - 1)) return false;
  *value = static_cast<std::int64_t>(number.negative ? 0 - magnitude : magnitude);
  return true;
}

double number_text_value(const NumberText& number, bool* underflow) {
  double value = 0;
  *underflow = false;
  if (exact_value(number, &value)) return value;
  const bool exponent = number.has_exponent;
  const TerminatedText text({number.negative ? "-" : "", number.integer_digits, ".",
                             number.fraction_digits,
                             !exponent                  ? ""
                             : number.exponent_negative ? "e-"
                                                        : "e",
                             number.exponent_digits});
  errno = 0;
  value = std::strtod(text.c_str(), nullptr);
  *underflow = errno == ERANGE && value == 0;
  return value;
}

double power_of_ten(int exponent) {
  return exponent >= 0 && static_cast<std::size_t>(exponent) < kExactPowers
             ? kExactPowersOfTen[exponent]
             : std::pow(10.0, exponent);
}

NumberText decimal_number_text(const DecimalDigits& digits) {
  const std::string_view all = digits.digits;
  const std::size_t whole = all.size() - static_cast<std::size_t>(digits.scale);
  NumberText number;
  number.negative = digits.negative;
  number.integer_digits = all.substr(0, whole);
  number.has_point = digits.scale > 0;
  number.fraction_digits = all.substr(whole);
  return number;
}

bool read_boolean(std::string_view text, bool* value) {
  const std::string_view word = without_blanks(text);
  // A word, its value, and how many of its first letters must be given.
  struct BooleanWord {
    std::string_view word;
    bool value;
    std::size_t least;
  };
  constexpr BooleanWord kWords[] = {{"true", true, 1}, {"false", false, 1}, {"yes", true, 1},
                                    {"no", false, 1},  {"on", true, 2},     {"off", false, 2},
                                    {"1", true, 1},    {"0", false, 1}};
  for (const BooleanWord& row : kWords) {
    if (word.size() >= row.least && word.size() <= row.word.size() &&
        strncasecmp(word.data(), row.word.data(), word.size()) == 0) {
      *value = row.value;
      return true;
    }
  }
  return false;
}

bool read_date(std::string_view text, DateValue* date) {
  const std::string_view day = without_blanks(text);
  char digits[9] = {};
  if (day.size() == 10 && day[4] == '-' && day[7] == '-') {
    day.copy(digits, 4);
    day.substr(5).copy(digits + 4, 2);
    day.substr(8).copy(digits + 6, 2);
  } else if (day.size() == 8) {
    day.copy(digits, 8);
  }
  return dbk_text_to_date(digits, "yyyymmdd", date) == 0;
}
