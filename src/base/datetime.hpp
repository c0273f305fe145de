// The runtime's date, date-time and interval values and their conversions.
#pragma once

#include <cstddef>
#include <cstdint>

enum class TimeQualifier : std::uint8_t {
  hour_to_second,     // log stamps: HH:MM:SS
  hour_to_fraction1,  // run start and end: HH:MM:SS.F
};

// A time of day, held in tenths of a second since midnight (local time), cut
// to the precision of its qualifier.
struct DateTimeValue {
  std::int64_t tenths;      // tenths of a second since midnight
  TimeQualifier qualifier;  // precision and text form
};

// A span of time from hours down to tenths of a second; negative when the
// end lies before the start (a run that passed midnight).
struct IntervalValue {
  std::int64_t tenths;
};

// A calendar date: days since 1970-01-01 (proleptic Gregorian).
struct DateValue {
  std::int32_t days;
};

void dbk_current_datetime(DateTimeValue* value, TimeQualifier qualifier);

// "HH:MM:SS" for hour_to_second, "HH:MM:SS.F" for hour_to_fraction1.
void dbk_datetime_to_text(const DateTimeValue& value, char* text, std::size_t size);

IntervalValue dbk_datetime_difference(const DateTimeValue& end, const DateTimeValue& start);

// Hours, minutes, seconds and tenths, as in "0:01:05.3" or "-1:00:00.0".
void dbk_interval_to_text(const IntervalValue& interval, char* text, std::size_t size);

// Converts a text by the pattern "yyyymmdd" (the only pattern the runtime
// knows): exactly eight digits forming a valid calendar date. Returns 0 on
// success, a negative value when the text is not such a date.
int dbk_text_to_date(const char* text, const char* pattern, DateValue* date);

// The calendar fields of a date, and the date's "YYYY-MM-DD" text.
void dbk_date_fields(DateValue date, int* year, int* month, int* day);
void dbk_date_to_iso_text(DateValue date, char* text, std::size_t size);
