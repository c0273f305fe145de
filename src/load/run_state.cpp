/*
 * Holds the files and statement text that the run shares, and closes those files before exiting.
 */
#include "load/run_state.hpp"

#include <cstdlib>

#include "base/messages.hpp"
#include "load/run_summary.hpp"
#include "shapefile/dbf_table.hpp"

DateTimeValue run_start_time;
InputFile shp_file;
InputFile shx_file;
InputFile dbf_file;
InputFile prj_file;
bool prj_present = false;
TextBuffer statement_text;

void end_run(int exit_status) {
  // Set before std::exit, whose handler write_summary reads it; otherwise the summary would keep
  // EXIT_FAILURE.
  note_summary_exit_status(exit_status);
  release_dbf_fields();
  // All three must be open here, as fclose accepts no null stream.
  for (InputFile* file : {&shp_file, &shx_file, &dbf_file}) {
    std::fclose(file->stream);
    file->stream = nullptr;
  }
  if (log_stream != nullptr) {
    std::fclose(log_stream);
    log_stream = nullptr;
  }
  if (prj_present) {
    std::fclose(prj_file.stream);
    prj_file.stream = nullptr;
  }
  std::exit(exit_status);
}
