// The run's outcome for a program: with -log, <name>.summary.json beside
// the log, written as the process ends, whatever ended it (a normal end, a
// stop, a fatal error, a stop signal), with what the run got as far as.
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

// At a commit point of the load: the summary that a stop signal writes is
// the summary as it stands now, when the table holds every row counted.
void note_summary_commit_point();

// From a stop signal's handler: writes the summary as it stood at the last
// commit point or index step, with the status the signal ends the process
// with (128 + its number), if there was any; only calls a handler may make.
void write_run_summary_on_signal(int number);

// The summary's JSON up to its last two fields, the elapsed time and the
// exit status.
std::string compose_summary_head();
