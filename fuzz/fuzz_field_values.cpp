// The conversions a dBASE field's text goes through on its way into a row:
// the date pattern, the integer conversion, the recoding of a character
// field from the table's code page into UTF-8 and the cut character dropped
// at its end. The first input byte is the language driver byte; the rest is
// the field's text.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/datetime.hpp"
#include "base/text_encoding.hpp"
#include "base/text_helpers.hpp"
#include "shapefile/code_page.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);  // cut at a zero byte
  const char* field = text.c_str();

  DateValue date{};
  if (dbk_text_to_date(field, "yyyymmdd", &date) == 0) {
    // A date that converts reads back as the same eight digits.
    char iso[16];
    dbk_date_to_iso_text(date, iso, sizeof iso);
    const std::string digits = std::string(iso, 4) + std::string(iso + 5, 2) + (iso + 8);
    if (digits != field) std::abort();
  }
  std::int32_t number = 0;
  if (dbk_text_to_int32(field, &number) == 0 && std::strtoll(field, nullptr, 10) != number) {
    std::abort();
  }

  // What a cut drops is less than one character, and a text that converts
  // whole has no cut character.
  const std::size_t length = std::strlen(field);
  const auto check_cut = [&](const char* page, bool converts) {
    const std::size_t uncut = length_without_cut_character(field, length, page);
    if (uncut > length || length - uncut > 3 || (converts && uncut != length)) std::abort();
  };
  check_cut("UTF-8", is_valid_utf8(field, length));
  if (const char* page = code_page_of_language_driver(data[0])) {
    // A text that converts is well-formed UTF-8 and ends where it says.
    Utf8Converter converter;
    if (open_utf8_converter(converter, page)) {
      const bool converts = convert_to_utf8(converter, field, length);
      if (converts && (!is_valid_utf8(converter.buffer.data(), converter.length) ||
                       converter.buffer[converter.length] != '\0')) {
        std::abort();
      }
      check_cut(page, converts);
      close_utf8_converter(converter);
    }
  }
  return 0;
}
