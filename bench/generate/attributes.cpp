/*
 * Composes one table row per record from random draws and formats the values as text for the DBF
 * writer. The field indexes 0 to 7 follow the order of attribute_fields, and the order of the
 * draws decides the data a seed yields, so reordering statements changes the generated sets. The
 * caller writes the row out afterwards and may first overwrite the last field.
 */
#include "attributes.hpp"

#include <charconv>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kinds[] = {"road", "river", "parcel", "station",
                                 "well", "fence", "trail",  "canal"};
constexpr const char* name_words[] = {"North", "South", "Old",  "New",   "Upper",
                                      "Lower", "Mill",  "Lake", "Ridge", "Bridge"};

constexpr double blank_share = 0.05;

// The returned view points into the caller's buffer, so it holds only until the next conversion
// into that buffer. An int64 takes at most 20 characters, so 32 suffice.
std::string_view integer_text(char (&buffer)[32], std::int64_t value) {
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

std::string_view fixed_text(char (&buffer)[32], double value, int decimals) {
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

// Month counts from 1. Century years are leap only when divisible by 400, so February 2000 has 29
// days.
int days_in_month(int year, int month) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

std::string_view date_text(char (&buffer)[32], RandomSource& source) {
  auto year = static_cast<int>(uniform_int(source, 1950, 2025));
  auto month = static_cast<int>(uniform_int(source, 1, 12));
  auto day = static_cast<int>(uniform_int(source, 1, days_in_month(year, month)));
  // Decimal packing pads month and day with zeros: 2024, 2, 9 gives 20240000 + 200 + 9 = 20240209,
  // the eight digits of a D field.
  std::int64_t packed = year * 10000 + month * 100 + day;
  return integer_text(buffer, packed);
}

}  // namespace

void compose_attributes(DbfWriter& writer, RandomSource& source, std::int64_t record) {
  char buffer[32];
  begin_dbf_row(writer);
  // Every field draws the same numbers whether or not it ends blank, so a
  // change of one field's blanks does not shift the others.
  std::string name = name_words[uniform_int(source, 0, 9)];
  name += ' ';
  name += integer_text(buffer, record + 1);
  if (!chance(source, blank_share)) set_dbf_field(writer, 0, name);
  const char* kind = kinds[uniform_int(source, 0, 7)];
  if (!chance(source, blank_share)) set_dbf_field(writer, 1, kind);
  // Both limits take nine characters, sign included, which is the width of CODE.
  std::int64_t code = uniform_int(source, -99'999'999, 999'999'999);
  if (!chance(source, blank_share)) set_dbf_field(writer, 2, integer_text(buffer, code));
  // With three decimals, -1000000.000 and 10000000.000 both just fill the twelve characters of
  // AMOUNT.
  double amount = uniform_real(source, -1e6, 1e7);
  if (!chance(source, blank_share)) set_dbf_field(writer, 3, fixed_text(buffer, amount, 3));
  double ratio = uniform_real(source, 0.0, 1000.0);
  if (!chance(source, blank_share)) set_dbf_field(writer, 4, fixed_text(buffer, ratio, 11));
  std::string_view date = date_text(buffer, source);
  if (!chance(source, blank_share)) set_dbf_field(writer, 5, date);
  bool active = chance(source, 0.5);
  // '?' is the dBASE mark for a logical not yet set.
  set_dbf_field(writer, 6, chance(source, blank_share) ? "?" : active ? "T" : "F");
  std::int64_t rank = uniform_int(source, 0, 9999);
  if (!chance(source, blank_share)) set_dbf_field(writer, 7, integer_text(buffer, rank));
}
