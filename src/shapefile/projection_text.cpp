/*
 * Loads a projection text and decides whether two such texts agree. The comparison tries the whole
 * texts first, then splits both into lower-cased tokens and matches them position by position,
 * numbers within a tolerance. Only the tokens and their order count, so differences in case,
 * spacing around tokens or number formatting do not separate two texts.
 */
#include "shapefile/projection_text.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/text_helpers.hpp"

std::string projection_text;

namespace {

constexpr std::size_t kMaxProjectionBytes = 2049;
constexpr double kTolerance = 1e-12;

bool is_delimiter(char c) {
  return c == '[' || c == ']' || c == ',' || c == '"';
}

bool is_white(char c) {
  return c == '\t' || c == '\r' || c == '\n' || c == '\b' || c == ' ';
}

char to_lower_ascii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lower-cased tokens between delimiters, trimmed of white space; tokens of
// white space only are dropped.
std::vector<std::string> split_tokens(const char* text) {
  std::vector<std::string> tokens;
  const char* p = text;
  while (*p != '\0') {
    while (*p != '\0' && is_delimiter(*p)) ++p;
    const char* start = p;
    while (*p != '\0' && !is_delimiter(*p)) ++p;
    const char* end = p;
    while (start < end && is_white(*start)) ++start;
    while (end > start && is_white(end[-1])) --end;
    // White space between two delimiters, or a delimiter at the very end, leaves nothing here.
    // Dropping it also keeps tokens non-empty, which starts_like_number relies on when it reads
    // token[0].
    if (start == end) continue;
    std::string token(start, end);
    for (char& c : token) c = to_lower_ascii(c);
    tokens.push_back(std::move(token));
  }
  return tokens;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The value of the longest leading decimal number of the token: optional
// sign, digits, optional point and digits, optional exponent; 0 for none.
double leading_number(const std::string& token) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
  std::size_t digits = 0;
  for (; i < token.size() && is_digit(token[i]); ++i) ++digits;
  if (i < token.size() && token[i] == '.')
    for (++i; i < token.size() && is_digit(token[i]); ++i) ++digits;
  if (digits == 0) return 0;
  std::size_t end = i;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    // The exponent counts only when a digit follows it: "12e" is read as 12, "12e+2" as 1200.
    std::size_t j = i + 1;
    if (j < token.size() && (token[j] == '-' || token[j] == '+')) ++j;
    if (j < token.size() && is_digit(token[j])) {
      while (j < token.size() && is_digit(token[j])) ++j;
      end = j;
    }
  }
  // Only the scanned part reaches strtod, which would otherwise also accept forms such as
  // hexadecimal: "0x10" gives 0 here.
  return std::strtod(token.substr(0, end).c_str(), nullptr);
}

bool starts_like_number(const std::string& token) {
  return is_digit(token[0]) || token[0] == '.' || token[0] == '-';
}

bool tokens_match(const std::string& first, const std::string& second) {
  if (first == second) return true;
  if (!starts_like_number(first) || !starts_like_number(second)) return false;
  // The tolerance grows with the mean magnitude: about 1e-12 near zero, about 6.4e-6 for values
  // around 6378137.
  const double a = leading_number(first);
  const double b = leading_number(second);
  // Written so that a difference that is not a number fails.
  return std::fabs(a - b) <= kTolerance * (1 + (std::fabs(a) + std::fabs(b)) / 2);
}

}  // namespace

void read_projection_text(InputFile& file, std::string* text) {
  std::string bytes(kMaxProjectionBytes, '\0');
  bytes.resize(read_some(file, bytes.data(), bytes.size()));
  const std::size_t last_bracket = bytes.rfind(']');
  // Drops whatever trails the last bracket, such as a line end. A text without a bracket becomes
  // empty, and compare_coordinate_systems never matches an empty text.
  bytes.resize(last_bracket == std::string::npos ? 0 : last_bracket + 1);
  // A zero byte ends the text as every later reader sees it.
  bytes.resize(std::strlen(bytes.c_str()));
  *text = std::move(bytes);
}

int compare_coordinate_systems(const char* first, const char* second) {
  // A missing or empty text says nothing about its system, so even two empty texts count as
  // different.
  if (first == nullptr || second == nullptr || *first == '\0' || *second == '\0') return 1;
  if (dbk_text_compare(first, second) == 0) return 0;
  const std::vector<std::string> a = split_tokens(first);
  const std::vector<std::string> b = split_tokens(second);
  if (a.size() != b.size()) return 1;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!tokens_match(a[i], b[i])) return 1;
  return 0;
}
