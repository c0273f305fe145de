/*
 * Shows a load's progress on a terminal while keeping the cost per row low. Starting the line sets
 * a countdown of rows; when it runs out, a look reads the clock, sets the next countdown from the
 * measured rate and redraws if enough time has passed. Ending it prints the final figures as an
 * ordinary console line.
 */
#include "load/progress_line.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/messages.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The line is rewritten at most this often: a terminal that scrolls or
// redraws for every row would slow the load it reports.
constexpr auto kRedrawInterval = std::chrono::milliseconds(250);
// How often the clock is read, as a fraction of a second's rows.
constexpr double kLooksPerSecond = 20;
// Bounds the countdown, so that a very high early rate cannot put off the next look for too long.
constexpr std::int64_t kMaxRowsBetweenLooks = 1 << 16;

double seconds_since(Clock::time_point start, Clock::time_point now) {
  return std::chrono::duration<double>(now - start).count();
}

// Counts both ends: with first row 101 and current row 150, 50 rows are done.
std::int64_t rows_done(const ProgressLine& line, const LoadProgress& progress) {
  return std::int64_t{progress.current_row} - line.first_row + 1;
}

// Rounds down, so 999 of 1000 shows 99% and 100% appears only when all rows are done. The total
// must not be 0.
int percent_of(std::int64_t done, std::int64_t total) {
  return static_cast<int>(done * 100 / total);
}

}  // namespace

DurationText duration_text(double seconds) {
  DurationText shown{};
  if (seconds < 60) {
    std::snprintf(shown.text, sizeof shown.text, "%.1f s", seconds);
    return shown;
  }
  // Rounding comes before the choice of form, so 3599.6 seconds shows as 1:00:00 and not 60:00.
  const long long whole = std::llround(seconds);
  if (whole < 3600) {
    std::snprintf(shown.text, sizeof shown.text, "%lld:%02lld", whole / 60, whole % 60);
  } else {
    std::snprintf(shown.text, sizeof shown.text, "%lld:%02lld:%02lld", whole / 3600,
                  whole / 60 % 60, whole % 60);
  }
  return shown;
}

ProgressLine start_progress_line(std::int32_t first_row, std::int32_t last_row) {
  ProgressLine line;
  line.shown = console_is_terminal();
  line.first_row = first_row;
  line.row_count = std::int64_t{last_row} - first_row + 1;
  // The first row triggers a look, which replaces this with a countdown based on the rate.
  line.rows_to_look = 1;
  line.started = Clock::now();
  line.drawn = line.started;
  // The total shows at once, before a rate can be told.
  if (line.shown && line.row_count > 0) {
    show_console_status("0 of %lld rows (0%%)", static_cast<long long>(line.row_count));
  }
  return line;
}

void look_at_progress(ProgressLine& line, const LoadProgress& progress) {
  const Clock::time_point now = Clock::now();
  const double elapsed = seconds_since(line.started, now);
  const std::int64_t done = rows_done(line, progress);
  const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
  // At 10,000 rows a second the next look comes after 500 rows; at 5 a second the quotient
  // truncates to 0 and is raised to 1.
  line.rows_to_look = std::clamp(static_cast<std::int64_t>(rate / kLooksPerSecond), std::int64_t{1},
                                 kMaxRowsBetweenLooks);
  // The countdown is already renewed here, so skipping the redraw does not make every following
  // row read the clock.
  if (now - line.drawn < kRedrawInterval) return;
  line.drawn = now;
  // At least the redraw interval has passed since the start, so the rate is a measured one: 2000
  // rows left at 500 a second give 4.0 s.
  const double left = static_cast<double>(line.row_count - done) / rate;
  show_console_status("%lld of %lld rows (%d%%), %.0f rows/s, %s left, %d rejected",
                      static_cast<long long>(done), static_cast<long long>(line.row_count),
                      percent_of(done, line.row_count), rate, duration_text(left).text,
                      progress.rows_rejected);
}

void end_progress_line(const ProgressLine& line, const LoadProgress& progress) {
  // An empty range leaves here, before percent_of would divide by its row count.
  if (!line.shown || line.row_count <= 0) return;
  const double elapsed = seconds_since(line.started, Clock::now());
  const std::int64_t done = rows_done(line, progress);
  const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
  report_console("%lld of %lld rows (%d%%) in %s, %.0f rows/s, %d rejected",
                 static_cast<long long>(done), static_cast<long long>(line.row_count),
                 percent_of(done, line.row_count), duration_text(elapsed).text, rate,
                 progress.rows_rejected);
}
