// What happens after a negative SQLCODE: end the run, reject the row, or
// tolerate a missing table on DROP TABLE.
#pragma once

#include <cstdint>
#include <string>

#include "base/text_buffer.hpp"
#include "load/piece_rows.hpp"

// State of the row loop that the row policy reads and changes.
struct LoadProgress {
  std::int32_t current_row = 0;         // record being loaded, from 1
  bool row_rejected = false;            // the current row was rejected
  std::int32_t rows_processed = 0;      // rows through the loop, rejected ones included
  std::int32_t rows_rejected = 0;       // each rejected row counted once
  std::int32_t last_committed_row = 0;  // row of the last COMMIT WORK, 0 before
  std::int32_t rows_skipped = 0;        // records marked as deleted, passed over
  std::int32_t resume_row = 0;          // where a load that continues this one begins
  PieceRows piece_rows;                 // the open piece's rows in the table
};

extern LoadProgress load_progress;

// True when the connected database keeps a transaction log.
extern bool database_logged;

void format_sql_diagnostics(TextBuffer& buffer);
[[noreturn]] void fail_on_sql_error();
// As fail_on_sql_error, with the lines of `way_out` after the error's: what
// the user can run next.
[[noreturn]] void fail_on_sql_error_with(const std::string& way_out);
void reject_row_on_sql_error();
// Rejects the rows whose failure the engine found after their insert, in row
// order; with `wait`, once every row still pending is settled. An error that
// is no row's ends the run.
void reject_failed_rows(bool wait);
void report_drop_table_error();
