#include <cstdlib>

#include "cli/command_line.hpp"
#include "cli/run_settings.hpp"
#include "base/datetime.hpp"
#include "base/text_helpers.hpp"
#include "driver/database_run.hpp"
#include "load/run_state.hpp"
#include "driver/startup.hpp"
#include "driver/statement_preview.hpp"
#include "shapefile/byte_order.hpp"

int main(int argc, char** argv) {
  dbk_current_datetime(&run_start_time, TimeQualifier::hour_to_fraction1);
  parse_command_line(argc, argv);
  determine_host_byte_order();
  start_run();
  if (dbk_text_compare(run_settings.mode.c_str(), "sql") == 0) {
    preview_statements();
    end_run(EXIT_SUCCESS);
  }
  run_database();
}
