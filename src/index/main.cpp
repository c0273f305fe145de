// mapfeed-index: builds the indexes and statistics that mapfeed -o create
// builds after a table's rows, each one the table does not have yet, with
// the statements and the lines of the create. A load that stopped before
// them is finished by appends and then by this command.
#include <cstdlib>

#include "driver/database_run.hpp"
#include "index/index_command_line.hpp"
#include "load/sql_error_policies.hpp"
#include "sqlclient/runtime.hpp"

int main(int argc, char** argv) {
  parse_index_command_line(argc, argv);
  connect_to_database(CodePage{});
  if (!take_registered_srid()) return EXIT_FAILURE;
  build_indexes_and_statistics(true);
  sql_disconnect();
  if (sqlcode() < 0) fail_on_sql_error();
  return EXIT_SUCCESS;
}
