#include "sqlclient/number_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The parts as one text: sign, integer digits, "." when there is a point,
// fraction digits, and "e" with the exponent's sign and digits.
std::string parts_of(const NumberText& n) {
  std::string out = n.negative ? "-" : "+";
  out.append(n.integer_digits);
  if (n.has_point) out += '.';
  out.append(n.fraction_digits);
  if (n.has_exponent) out.append(n.exponent_negative ? "e-" : "e+").append(n.exponent_digits);
  return out;
}

TEST(NumberText, SplitsWhatBothEnginesReadAsANumber) {
  struct Case {
    const char* text;
    const char* parts;  // nullptr: not a number
  };
  const Case cases[] = {
      {"42", "+42"},
      {"-0042", "-0042"},
      {"+7", "+7"},
      {"3.25", "+3.25"},
      {"5.", "+5."},
      {".5", "+.5"},
      {"-1.5E+03", "-1.5e+03"},
      {"2e-7", "+2e-7"},
      {"", nullptr},
      {"-", nullptr},
      {".", nullptr},
      {"1.2.3", nullptr},
      {"1e", nullptr},
      {"1e+", nullptr},
      {"e5", nullptr},
      {"1 2", nullptr},
      {" 1", nullptr},
      {"0x10", nullptr},
      {"Infinity", nullptr},
      {"NaN", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NumberText number;
    const bool parsed = parse_number_text(c.text, &number);
    ASSERT_EQ(parsed, c.parts != nullptr);
    if (parsed) {
      EXPECT_EQ(parts_of(number), c.parts);
    }
  }
}

}  // namespace
