// What a load that stops before its end says: the last committed row and
// the commands that finish the load, this run's own switches filled in: the
// append of the rows left, then mapfeed-index for the indexes of a create. The
// text is composed whenever it changes (at each commit point, once every
// row is in), so that a signal handler only has to write it; a run that
// ends on a fatal error writes it after the error.
#pragma once

#include <cstdint>

// From the first piece on: SIGINT, SIGTERM and SIGHUP write the notice to
// standard error and end the process as the signal would have, and the
// exit after a fatal error writes it too. `builds_indexes`: the notice
// also gives the command that builds the indexes and statistics.
void arm_stop_notice(std::int32_t first_row, bool builds_indexes);

// This run's rows get se_row_id values from `first_id` on, for `first_row`
// on: on a database without a log, the notice tells the append's begin row
// from the table's largest se_row_id.
void note_row_ids(std::int32_t first_row, std::int32_t first_id);

// Between the two, a stop signal waits: the outcome of a COMMIT WORK is
// known only once its answer is in, and the notice must name the rows it
// kept. A signal that came meanwhile acts at the release.
void hold_stop_signals();
void release_stop_signals();

// The rows before `resume_row` are in the table, committed, up to
// `last_committed_row`: the notice gives the append from resume_row, then
// the command that builds the indexes when the run would have.
void note_rows_committed(std::int32_t last_committed_row, std::int32_t resume_row);

// The connection was lost before a COMMIT WORK of the rows up to `last_row`
// was answered: the server may have kept them or not, so the notice's append
// begins after the table's last row, as the user finds it.
void note_commit_in_doubt(std::int32_t last_row);
// With -ic the row whose error ended the load would end the append the
// same way: the notice's append goes without the insert cursor.
void note_insert_cursor_refused();

// Every row is in: the notice gives only the command that builds the
// indexes, or nothing when the run builds none.
void note_rows_all_in();

// The load is complete: a stop from here on has nothing to add.
void disarm_stop_notice();
