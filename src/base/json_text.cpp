/*
 * Writes a JSON string in one pass, taking one character or stray byte off the front of the text
 * each round and appending it copied or escaped.
 */
#include "base/json_text.hpp"

#include <cstdio>

#include "base/text_encoding.hpp"

namespace {

// Bytes of the well-formed UTF-8 character at the start of `text`; 0 when
// it starts with no such character.
std::size_t utf8_character_length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte only proposes a length: a stray 0x80 gets 1, and is_valid_utf8 then refuses it.
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length > text.size() || !is_valid_utf8(text.data(), length)) return 0;
  return length;
}

void append_escaped_code(std::string& json, unsigned char code) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\u%04X", code);
  json += escaped;
}

}  // namespace

void append_json_string(std::string& json, std::string_view text) {
  json += '"';
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (byte == '"' || byte == '\\') {
      json += '\\';
      json += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      append_escaped_code(json, byte);
    } else if (byte < 0x80) {
      json += static_cast<char>(byte);
    } else if ((length = utf8_character_length(text)) > 0) {
      json.append(text.substr(0, length));
    } else {
      // The failed test left length at 0, which would loop forever; for C3 28 only C3 is escaped,
      // and 28 is read next as "(".
      length = 1;
      append_escaped_code(json, byte);
    }
    text.remove_prefix(length);
  }
  json += '"';
}
