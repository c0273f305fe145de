#include "sqlclient/number_text.hpp"

#include <cstddef>

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The run of digits from `at`, which moves past it.
std::string_view digits_from(std::string_view text, std::size_t* at) {
  const std::size_t first = *at;
  while (*at < text.size() && is_digit(text[*at])) ++*at;
  return text.substr(first, *at - first);
}

bool is_sign(std::string_view text, std::size_t at) {
  return at < text.size() && (text[at] == '-' || text[at] == '+');
}

// Rounds a digit string with `scale` decimals to `target` decimals, half
// away from zero.
void round_digits(std::string* digits, int scale, int target) {
  const std::size_t drop = static_cast<std::size_t>(scale - target);
  // A value below the last kept place ("1e-5" at scale 2) rounds from zeros.
  if (digits->size() <= drop) digits->insert(0, drop + 1 - digits->size(), '0');
  const bool up = (*digits)[digits->size() - drop] >= '5';
  digits->erase(digits->size() - drop);
  if (!up) return;
  std::size_t i = digits->size();
  while (i > 0 && (*digits)[i - 1] == '9') (*digits)[--i] = '0';
  if (i == 0) {
    digits->insert(digits->begin(), '1');
  } else {
    ++(*digits)[i - 1];
  }
}

}  // namespace

bool parse_number_text(std::string_view text, NumberText* number) {
  *number = NumberText{};
  std::size_t at = 0;
  if (is_sign(text, at)) number->negative = text[at++] == '-';
  number->integer_digits = digits_from(text, &at);
  if (at < text.size() && text[at] == '.') {
    ++at;
    number->has_point = true;
    number->fraction_digits = digits_from(text, &at);
  }
  if (number->integer_digits.empty() && number->fraction_digits.empty()) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    number->has_exponent = true;
    if (is_sign(text, at)) number->exponent_negative = text[at++] == '-';
    number->exponent_digits = digits_from(text, &at);
    if (number->exponent_digits.empty()) return false;
  }
  return at == text.size();
}

bool decimal_digits(const NumberText& number, int scale, DecimalDigits* decimal) {
  constexpr long kExponentLimit = 1000;
  decimal->negative = number.negative;
  decimal->digits.assign(number.integer_digits).append(number.fraction_digits);
  long exponent = 0;
  for (const char c : number.exponent_digits) {
    if (exponent <= kExponentLimit) exponent = exponent * 10 + (c - '0');
  }
  if (number.exponent_negative) exponent = -exponent;
  if (exponent > kExponentLimit || exponent < -kExponentLimit) return false;
  decimal->scale = static_cast<int>(number.fraction_digits.size()) - static_cast<int>(exponent);
  if (decimal->scale < 0) {
    decimal->digits.append(static_cast<std::size_t>(-decimal->scale), '0');
    decimal->scale = 0;
  }
  if (scale < 0) return true;
  if (decimal->scale > scale) round_digits(&decimal->digits, decimal->scale, scale);
  if (decimal->scale < scale) {
    decimal->digits.append(static_cast<std::size_t>(scale - decimal->scale), '0');
  }
  decimal->scale = scale;
  // Rounding keeps no leading zeros of the fraction ("6.1e-2" at scale 2 is
  // the digits "6"): the digits hold at least the scale's.
  if (decimal->digits.size() < static_cast<std::size_t>(scale)) {
    decimal->digits.insert(0, static_cast<std::size_t>(scale) - decimal->digits.size(), '0');
  }
  return true;
}
