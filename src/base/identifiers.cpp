/*
 * Checks, lowercases and splits names byte by byte and looks them up in reserved lists, keeping no
 * state between calls.
 */
#include "base/identifiers.hpp"

#include <cstring>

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
  // An empty text fails here on its terminator, so the loop never starts past the end.
  if (!is_ascii_letter(*text) && *text != '_') return false;
  for (const char* p = text + 1; *p != '\0'; ++p)
    if (!is_ascii_letter(*p) && !is_ascii_digit(*p) && *p != '_') return false;
  return true;
}

bool is_plain_table_name(const char* text) {
  const char* dot = std::strchr(text, '.');
  if (dot == nullptr) return is_plain_identifier(text);
  // Only the first dot splits: "a.b.c" fails because "b.c" still holds a dot, and "a." on its
  // empty second part.
  return is_plain_identifier(std::string(text, dot).c_str()) && is_plain_identifier(dot + 1);
}

TableNameParts table_name_parts(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return {"", name};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

const char* reserved_name_in(const char* name, std::span<const char* const> reserved_names) {
  for (const char* reserved : reserved_names) {
    const std::size_t length = std::strlen(reserved);
    // For "gpkg_*" the first 5 characters are compared, so "gpkg_" itself hits; an entry must not
    // be empty, as length - 1 would wrap.
    const bool hit = reserved[length - 1] == '*' ? std::strncmp(name, reserved, length - 1) == 0
                                                 : std::strcmp(name, reserved) == 0;
    if (hit) return reserved;
  }
  return nullptr;
}
