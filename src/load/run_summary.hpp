// The run's outcome for a program: with -log, <name>.summary.json beside
// the log, written as the process ends, whatever ended it (a normal end, a
// stop, a fatal error), with what the run got as far as.
#pragma once

#include <string>

// Registers the writing of the summary at the process's exit; called once
// the log is open, before any exit step that the summary must follow (the
// database's own), so that it runs after them. The server text is kept
// with its passwords masked.
void write_run_summary_at_exit();

// What the summary reports beyond the settings and the load's progress.
void note_summary_engine(const char* name);  // the engine CONNECT chose
void note_summary_index(const char* name);   // an index or the primary key, once built
void note_summary_statistics();              // the table's statistics were updated
void note_summary_exit_status(int status);   // the status end_run ends with

// The summary as JSON, for the writer and the tests.
std::string compose_run_summary();
