// What a terminal shows of a load under way: one line, rewritten in place a
// few times a second, with the rows done of the range, the percentage, the
// rate, the time left and the rows rejected so far. Elsewhere it shows
// nothing and costs a row one test.
#pragma once

#include <chrono>
#include <cstdint>

#include "load/sql_error_policies.hpp"

struct ProgressLine {
  bool shown = false;                             // standard output is a terminal
  std::int32_t first_row = 0;                     // the range's first row
  std::int64_t row_count = 0;                     // rows in the range
  std::int64_t rows_to_look = 0;                  // rows before the clock is read again
  std::chrono::steady_clock::time_point started;  // when the first row began
  std::chrono::steady_clock::time_point drawn;    // when the line was last rewritten
};

// A line for the rows first_row to last_row, shown only on a terminal, at
// once with the total; none for an empty range.
ProgressLine start_progress_line(std::int32_t first_row, std::int32_t last_row);

// Reads the clock and rewrites the line when it is due.
void look_at_progress(ProgressLine& line, const LoadProgress& progress);

// After each row: now and then, the line is looked at.
inline void advance_progress_line(ProgressLine& line, const LoadProgress& progress) {
  if (line.shown && --line.rows_to_look <= 0) look_at_progress(line, progress);
}

// Once the last row's fate is known: the line as it ends stays on the
// terminal.
void end_progress_line(const ProgressLine& line, const LoadProgress& progress);

// A duration as a person reads it: "4.2 s" below a minute, else "12:05" or
// "1:02:05".
struct DurationText {
  char text[32];
};
DurationText duration_text(double seconds);
