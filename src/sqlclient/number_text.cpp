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
