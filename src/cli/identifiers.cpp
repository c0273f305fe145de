#include "cli/identifiers.hpp"

namespace {

// Locale-free on purpose: a name must mean the same in every environment.
bool is_ascii_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string& to_lower_in_place(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool is_plain_identifier(const char* text) {
  if (!is_ascii_letter(*text) && *text != '_') return false;
  for (const char* p = text + 1; *p != '\0'; ++p)
    if (!is_ascii_letter(*p) && !is_ascii_digit(*p) && *p != '_') return false;
  return true;
}
