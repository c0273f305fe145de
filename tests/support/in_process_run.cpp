/*
 * Sets up and clears the program's global state around a run inside the test process. The
 * constructor puts settings, table and progress back to a known start, start() takes the run as
 * far as an open connection, and the destructor releases what is left for the next test.
 */
#include "support/in_process_run.hpp"

#include <cstdlib>

#include "base/text_encoding.hpp"
#include "cli/command_echo.hpp"
#include "cli/run_settings.hpp"
#include "driver/database_run.hpp"
#include "driver/startup.hpp"
#include "load/insert_binding.hpp"
#include "load/run_state.hpp"
#include "load/sql_error_policies.hpp"
#include "shapefile/byte_order.hpp"
#include "shapefile/code_page.hpp"
#include "shapefile/dbf_table.hpp"
#include "sqlclient/client_code_page.hpp"
#include "support/recording_engine.hpp"

// `base` is built from `dir`, so `dir` must stay declared before it.
InProcessRun::InProcessRun(const DbEngine* engine) : fake_engine(engine), base(dir.file("ds")) {
  run_settings = RunSettings{};
  run_settings.mode = "create";
  run_settings.mode_given = true;
  run_settings.tabname = "t";
  run_settings.colname = "g";
  run_settings.names_given = true;
  run_settings.filename = base;
  run_settings.filename_given = true;
  run_settings.database = "gis";
  run_settings.database_given = true;
  dbf_table = DbfTable{};
  load_progress = LoadProgress{};
  database_logged = false;
  false_m = 0;
  reset_recording_engine();
}

InProcessRun::~InProcessRun() {
  // This body runs before the members are destroyed, so the files are closed while the directory
  // and the engine choice still stand.
  for (InputFile* file : {&shp_file, &shx_file, &dbf_file, &prj_file}) {
    if (file->stream != nullptr) std::fclose(file->stream);
    file->stream = nullptr;
  }
  prj_present = false;
  release_dbf_fields();
  std::free(buffers.cdata);
  std::free(buffers.dbf_record);
  dbk_var_dealloc(&buffers.geometry);
  reset_recording_engine();
  run_settings = RunSettings{};
  keep_program_name(nullptr);  // and no switches
  sql_set_client_code_page("UTF-8");
}

void InProcessRun::start() {
  determine_host_byte_order();
  // The connection needs the code page that start_run finds, so it comes last.
  code_page = start_run();
  connect_to_database(code_page);
}
