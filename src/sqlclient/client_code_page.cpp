#include "sqlclient/client_code_page.hpp"

#include <string>

#include "base/messages.hpp"
#include "base/text_buffer.hpp"
#include "base/text_encoding.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace {

constexpr std::size_t kShownTextBytes = 64;  // of a text that does not convert

// The text as a message can show it whatever its bytes, each as a message
// shows a byte; a backslash too is shown as \x5C, so that the text's own
// backslashes cannot pass for escapes.
void append_shown_text(TextBuffer& buffer, const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length && i < kShownTextBytes; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    text_append(buffer, "%s", byte == '\\' ? "\\x5C" : shown_byte(byte).text);
  }
  if (length > kShownTextBytes) text_append(buffer, "...");
}

Utf8Converter client_converter;
std::string client_code_page = "UTF-8";
std::int64_t client_texts_kept = 0;

}  // namespace

void sql_set_client_code_page(const char* iconv_name, UnmappedBytes unmapped) {
  if (!open_utf8_converter(client_converter, iconv_name))
    report_fatal("Code page %s cannot be converted to UTF-8 by this system's C library.",
                 iconv_name);
  client_converter.keep_unmapped_bytes = unmapped == UnmappedBytes::keep;
  client_code_page = iconv_name;
  client_texts_kept = 0;
}

bool sql_client_keeps_unmapped_bytes() {
  return client_converter.keep_unmapped_bytes;
}

std::int64_t sql_client_texts_kept() {
  return client_texts_kept;
}

const char* sql_client_code_page() {
  return client_code_page.c_str();
}

const char* sql_client_text_to_utf8(const char* text, std::size_t length,
                                    std::size_t* utf8_length) {
  // A text that is UTF-8 already is its own result: a copy would only be
  // copied again by whoever sends it.
  if (client_converter.handle == kNoConversion) {
    if (!is_valid_utf8(text, length)) return nullptr;
    *utf8_length = length;
    return text;
  }
  if (!convert_to_utf8(client_converter, text, length)) return nullptr;
  if (client_converter.kept) ++client_texts_kept;
  *utf8_length = client_converter.length;
  return client_converter.buffer.data();
}

const char* sql_bound_text_to_utf8(const char* text, std::size_t length, int item,
                                   const char* column, std::size_t* utf8_length) {
  const char* utf8 = sql_client_text_to_utf8(text, length, utf8_length);
  if (utf8 != nullptr) return utf8;
  TextBuffer shown;
  append_shown_text(shown, text, length);
  if (*column != '\0')
    diag_raise(kSqlConversion, "22021", "Value %d (column %s) is not valid %s text: '%s'", item,
               column, client_code_page.c_str(), shown.c_str());
  else
    diag_raise(kSqlConversion, "22021", "Value %d is not valid %s text: '%s'", item,
               client_code_page.c_str(), shown.c_str());
  return nullptr;
}
