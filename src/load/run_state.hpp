// The run's files and buffers, set up at start-up and shared by the database
// run and the row loop.
#pragma once

#include "base/datetime.hpp"
#include "base/text_buffer.hpp"
#include "shapefile/input_file.hpp"

extern DateTimeValue run_start_time;  // time of day at which the run began
extern InputFile shp_file;            // <base>.shp
extern InputFile shx_file;            // <base>.shx
extern InputFile dbf_file;            // <base>.dbf
extern InputFile prj_file;            // <base>.prj, open only when prj_present
extern bool prj_present;
extern TextBuffer statement_text;  // one composed text at a time

// Releases the dBASE field arrays, closes the files and the log, and ends
// the process with `exit_status`: EXIT_SUCCESS after a run that did its job,
// EXIT_FAILURE after one that stopped on a condition it reported without
// loading anything, so that a script never takes a load for done when it was
// not.
[[noreturn]] void end_run(int exit_status);
