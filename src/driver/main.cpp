#include <cstdlib>
#include <new>

#include "base/datetime.hpp"
#include "base/messages.hpp"
#include "base/text_helpers.hpp"
#include "cli/command_line.hpp"
#include "cli/run_settings.hpp"
#include "driver/database_run.hpp"
#include "driver/startup.hpp"
#include "driver/statement_preview.hpp"
#include "load/run_state.hpp"
#include "shapefile/byte_order.hpp"

namespace {

void run(int argc, char** argv) {
  dbk_current_datetime(&run_start_time, TimeQualifier::hour_to_fraction1);
  parse_command_line(argc, argv);
  determine_host_byte_order();
  const CodePage code_page = start_run();
  if (dbk_text_compare(run_settings.mode.c_str(), "sql") == 0) {
    preview_statements();
    end_run(EXIT_SUCCESS);
  }
  run_database(code_page);
}

}  // namespace

// Memory that runs out where no row can be refused for it ends the run as
// every other fatal condition does: with a message and exit status 1, the
// console and the log flushed, the engine's connection ended at exit.
int main(int argc, char** argv) {
  try {
    run(argc, argv);
  } catch (const std::bad_alloc&) {
    report_fatal("Out of memory.");
  }
}
