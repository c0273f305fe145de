/*
 * Turns column text into the values and bytes of a binary stream. The shared readers parse the
 * text and return a verdict, and the functions here pass on the value or raise an error with its
 * SQLSTATE and return false. Numeric text takes a longer path: its decimal digits are regrouped in
 * base 10000 and written as 16-bit words. Character data is checked as UTF-8 in place and may be
 * shortened.
 */
#include "engines/postgres/postgres_text_input.hpp"

#include <cstring>

#include <array>
#include <vector>

#include "base/datetime.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/number_text.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "sqlclient/value_rules.hpp"

namespace postgres {

namespace {

// PostgreSQL adds 4 to the declared length or precision in a typmod, so varchar(10) arrives as 14
// and a value below 4 means no limit.
constexpr int kTypmodHeader = 4;

// The constant false lets a caller raise and fail in one return statement.
bool invalid(const char* type_name, const std::string& text) {
  diag_raise(kSqlConversion, "22P02", "invalid input syntax for type %s: \"%s\"", type_name,
             text.c_str());
  return false;
}

// Network byte order, high byte first. A negative weight goes out in two's complement, -1 as FF
// FF.
void put_int16(std::string* wire, int value) {
  wire->push_back(static_cast<char>((value >> 8) & 0xFF));
  wire->push_back(static_cast<char>(value & 0xFF));
}

// The last `scale` of `digits` stand after the decimal point. "1234567" with scale 2 splits into
// 12345 and 67, is padded to 00012345 and 6700, and gives the groups 1, 2345, 6700 with weight 1,
// the power of 10000 of the first group.
void encode_numeric(bool negative, std::string digits, int scale, std::string* wire) {
  // Without the zeros the subtraction below would wrap for a small fraction: "5" with scale 3
  // becomes "005", an empty whole part and the fraction 005.
  if (digits.size() < static_cast<std::size_t>(scale)) {
    digits.insert(0, static_cast<std::size_t>(scale) - digits.size(), '0');
  }
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(scale));
  std::string fraction = digits.substr(whole.size());
  // Padding outwards from the decimal point puts it on a group boundary. The outer % 4 keeps a
  // length already divisible by 4 from gaining a group.
  whole.insert(0, (4 - whole.size() % 4) % 4, '0');
  fraction.append((4 - fraction.size() % 4) % 4, '0');
  std::vector<int> groups;
  const std::string all = whole + fraction;
  for (std::size_t i = 0; i < all.size(); i += 4) groups.push_back(std::stoi(all.substr(i, 4)));
  int weight = static_cast<int>(whole.size() / 4) - 1;
  std::size_t first = 0;
  // The weight belongs to the first group sent, so each leading zero group dropped lowers it;
  // dropping trailing ones leaves it alone.
  while (first < groups.size() && groups[first] == 0) {
    ++first;
    --weight;
  }
  std::size_t last = groups.size();
  while (last > first && groups[last - 1] == 0) --last;
  // Zero has no groups, and its weight and sign are forced to 0, so -0.00 is sent as plain zero
  // with scale 2.
  const bool zero = first == last;
  wire->clear();
  put_int16(wire, static_cast<int>(last - first));
  put_int16(wire, zero ? 0 : weight);
  put_int16(wire, negative && !zero ? 0x4000 : 0x0000);
  put_int16(wire, scale);
  for (std::size_t i = first; i < last; ++i) put_int16(wire, groups[i]);
}

bool numeric_overflow(int precision, int scale) {
  diag_raise(kSqlNumericOverflow, "22003",
             "numeric field overflow (A field with precision %d, scale %d must round to an "
             "absolute value less than 10^%d.)",
             precision, scale, precision - scale);
  return false;
}

// The server's error for a number text of an integer or float type that it
// refuses; the one past the type's range names the text after `lead`.
bool refused(NumberVerdict verdict, const char* type_name, const std::string& text,
             const char* lead) {
  // Every verdict but out_of_range is reported as a syntax error.
  if (verdict != NumberVerdict::out_of_range) return invalid(type_name, text);
  diag_raise(kSqlNumericOverflow, "22003", "%s\"%s\" is out of range for type %s", lead,
             text.c_str(), type_name);
  return false;
}

bool format_overflow() {
  diag_raise(kSqlNumericOverflow, "22003", "value overflows numeric format");
  return false;
}

// Length of the UTF-8 sequence at `p`, or 0 when it is not valid UTF-8.
std::size_t utf8_sequence(const unsigned char* p, std::size_t left) {
  const unsigned char c = p[0];
  // A zero byte is legal UTF-8, but PostgreSQL text cannot hold it.
  if (c == 0) return 0;
  if (c < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  if ((c & 0xE0) == 0xC0) {
    length = 2;
    code = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3;
    code = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4;
    code = c & 0x07;
  } else {
    return 0;
  }
  // Tested before the continuation bytes are read, so a sequence cut off by the end of the text is
  // never read past it.
  if (length > left) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (p[i] & 0x3F);
  }
  // Indexed by length, this refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two
  // bytes must reach.
  constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool pg_input_integer(const std::string& text, int bits, std::int64_t* value) {
  constexpr NumberType kTypes[] = {NumberType::int16, NumberType::int32, NumberType::int64};
  // Any width other than 16 or 32 is taken as 64.
  const int size = bits == 16 ? 0 : bits == 32 ? 1 : 2;
  NumberValue number;
  const NumberVerdict verdict = read_number(text, {kTypes[size]}, &number);
  if (verdict != NumberVerdict::converts) {
    return refused(verdict, std::array{"smallint", "integer", "bigint"}[size], text, "value ");
  }
  *value = number.integer;
  return true;
}

bool pg_input_float(const std::string& text, int bits, double* value) {
  NumberValue number;
  const NumberVerdict verdict =
      read_number(text, {bits == 32 ? NumberType::float32 : NumberType::float64}, &number);
  if (verdict != NumberVerdict::converts) {
    return refused(verdict, bits == 32 ? "real" : "double precision", text, "");
  }
  *value = number.real;
  return true;
}

bool pg_input_numeric(const std::string& text, int typmod, std::string* wire) {
  const bool constrained = typmod >= kTypmodHeader;
  // Precision sits above the low 16 bits: numeric(10,2) has typmod 655366, and 655362 after the
  // header is 10 * 65536 + 2.
  const int precision = constrained ? ((typmod - kTypmodHeader) >> 16) & 0xFFFF : 0;
  const int scale = constrained ? (typmod - kTypmodHeader) & 0x7FF : 0;
  // Negative scales (a typmod with a sign bit) are left to the server.
  const bool scaled = constrained && scale < 0x400;
  NumberValue number;
  wire->clear();
  switch (read_number(text, {NumberType::decimal, precision, scaled ? scale : -1}, &number)) {
    case NumberVerdict::converts:
      break;
    case NumberVerdict::not_a_number:
      return invalid("numeric", text);
    case NumberVerdict::out_of_range:
      return numeric_overflow(precision, scale);
    case NumberVerdict::beyond_format:
      return format_overflow();
  }
  // The sign and weight words of numeric's special values.
  constexpr int kSpecialSign[] = {0, 0xC000, 0xD000, 0xF000};
  // A special value is four words without digit groups. The table is indexed by the enum's value,
  // so its order must follow DecimalSpecial.
  if (number.special != DecimalSpecial::none) {
    for (int part : {0, 0, kSpecialSign[static_cast<int>(number.special)], 0}) {
      put_int16(wire, part);
    }
    return true;
  }
  DecimalDigits digits;
  if (!decimal_digits(number.number, scaled ? scale : -1, &digits)) return format_overflow();
  encode_numeric(digits.negative, digits.digits, digits.scale, wire);
  return true;
}

bool pg_input_boolean(const std::string& text, bool* value) {
  return read_boolean(text, value) || invalid("boolean", text);
}

bool pg_input_date(const std::string& text, std::int32_t* days) {
  DateValue date{};
  if (!read_date(text, &date)) {
    diag_raise(kSqlBadDate, "22007", "invalid input syntax for type date: \"%s\"", text.c_str());
    return false;
  }
  *days = date.days;
  return true;
}

bool pg_input_text(std::string* text, int typmod, const char* type_name) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text->data());
  std::size_t characters = 0;
  std::size_t cut = text->size();  // byte offset after the typmod's last character
  const std::size_t limit =
      typmod >= kTypmodHeader ? static_cast<std::size_t>(typmod - kTypmodHeader) : SIZE_MAX;
  for (std::size_t at = 0; at < text->size();) {
    const std::size_t length = utf8_sequence(bytes + at, text->size() - at);
    if (length == 0) {
      diag_raise(kSqlConversion, "22021", "invalid byte sequence for encoding \"UTF8\": 0x%02x",
                 bytes[at]);
      return false;
    }
    // With limit 3, "né  " has four characters and the cut falls at byte 4, since é takes two
    // bytes. The loop still runs to the end, so bad bytes beyond the limit are reported too.
    if (++characters == limit) cut = at + length;
    at += length;
  }
  if (characters <= limit) return true;
  // Only spaces may be dropped; a tab beyond the limit is an error.
  if (text->find_first_not_of(' ', cut) != std::string::npos) {
    diag_raise(kSqlValueTooLong, "22001", "value too long for type %s(%zu)", type_name, limit);
    return false;
  }
  text->resize(cut);
  return true;
}

}  // namespace postgres
