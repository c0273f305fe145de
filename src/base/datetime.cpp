/*
 * Converts clock times, intervals and calendar dates between integer counts and text. Times are
 * tenths since local midnight and carry no date, so a difference is a plain subtraction. For
 * dates, dbk_text_to_date checks the fields before days_from_civil counts the days, and
 * dbk_date_fields reverses that count for dbk_date_to_iso_text.
 */
#include "base/datetime.hpp"

#include <cstdio>
#include <ctime>
#include <string_view>

#include <sys/time.h>

namespace {

// Days from 1970-01-01 to the given civil date (Howard Hinnant's algorithm).
std::int32_t days_from_civil(int year, int month, int day) {
  // Years run from March, so that a leap day comes last: 2000-02-29 is day 365, counted from 0, of
  // year 1999.
  year -= month <= 2;
  // Division truncates toward zero, so a negative year is shifted to round down: year -1 falls in
  // era -1, not 0.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int year_of_era = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 gives the days before a month: 0, 31, 61 for March,
  // April, May.
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

bool is_leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

int digits_value(const char* text, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

void dbk_current_datetime(DateTimeValue* value, TimeQualifier qualifier) {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  const std::time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  std::int64_t tenths = (local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec) * 10LL;
  // The fraction is cut, not rounded: 980000 microseconds add 9 tenths.
  if (qualifier == TimeQualifier::hour_to_fraction1) tenths += now.tv_usec / 100000;
  value->tenths = tenths;
  value->qualifier = qualifier;
}

void dbk_datetime_to_text(const DateTimeValue& value, char* text, std::size_t size) {
  const std::int64_t seconds = value.tenths / 10;
  const int hour = static_cast<int>(seconds / 3600);
  const int minute = static_cast<int>(seconds / 60 % 60);
  const int second = static_cast<int>(seconds % 60);
  if (value.qualifier == TimeQualifier::hour_to_second) {
    std::snprintf(text, size, "%02d:%02d:%02d", hour, minute, second);
  } else {
    std::snprintf(text, size, "%02d:%02d:%02d.%d", hour, minute, second,
                  static_cast<int>(value.tenths % 10));
  }
}

IntervalValue dbk_datetime_difference(const DateTimeValue& end, const DateTimeValue& start) {
  return IntervalValue{end.tenths - start.tenths};
}

void dbk_interval_to_text(const IntervalValue& interval, char* text, std::size_t size) {
  const bool negative = interval.tenths < 0;
  // The sign is split off because the remainders of a negative count are negative too; -5 tenths
  // becomes "-0:00:00.5".
  const std::int64_t tenths = negative ? -interval.tenths : interval.tenths;
  const std::int64_t seconds = tenths / 10;
  std::snprintf(text, size, "%s%lld:%02d:%02d.%d", negative ? "-" : "",
                static_cast<long long>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60), static_cast<int>(tenths % 10));
}

int dbk_text_to_date(const char* text, const char* pattern, DateValue* date) {
  if (pattern == nullptr || std::string_view(pattern) != "yyyymmdd") return -1;
  // Stopping at the first zero byte keeps a short text from being read past its end, here and at
  // text[8].
  for (int i = 0; i < 8; ++i) {
    if (text[i] == '\0') return -1;
  }
  if (text[8] != '\0') return -1;
  const int year = digits_value(text, 4);
  const int month = digits_value(text + 4, 2);
  const int day = digits_value(text + 6, 2);
  // A field with a non-digit is -1 and fails here too. The month must pass before days_in_month
  // uses it as an index.
  if (year < 0 || month < 1 || month > 12 || day < 1) return -1;
  if (day > days_in_month(year, month)) return -1;
  date->days = days_from_civil(year, month, day);
  return 0;
}

void dbk_date_fields(DateValue date, int* year, int* month, int* day) {
  // Inverse of days_from_civil.
  const int z = date.days + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int day_of_era = z - era * 146097;
  // Leap days are taken out before dividing: day 1460 gives 1459 / 365 = 3, where 1460 / 365 would
  // give year 4 a day early.
  const int year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int mp = (5 * day_of_year + 2) / 153;
  *day = day_of_year - (153 * mp + 2) / 5 + 1;
  *month = mp < 10 ? mp + 3 : mp - 9;
  *year = year_of_era + era * 400 + (*month <= 2);
}

void dbk_date_to_iso_text(DateValue date, char* text, std::size_t size) {
  int year = 0;
  int month = 0;
  int day = 0;
  dbk_date_fields(date, &year, &month, &day);
  // The digit path needs a four-digit year and room for ten characters and the terminator;
  // snprintf handles the rest, cut to size.
  if (year < 0 || year > 9999 || size < 11) {
    std::snprintf(text, size, "%04d-%02d-%02d", year, month, day);
    return;
  }
  // Every loaded date passes here: its digits are put without a formatter.
  const int fields[] = {year / 100, year % 100, month, day};
  char* at = text;
  for (int i = 0; i < 4; ++i) {
    if (i >= 2) *at++ = '-';
    *at++ = static_cast<char>('0' + fields[i] / 10);
    *at++ = static_cast<char>('0' + fields[i] % 10);
  }
  *at = '\0';
}
