// mapfeed-srs: registers the coordinate system of a data set's .prj file in
// the database's spatial_references table, and says which -srid to load the
// data set with.
#include <cstdio>
#include <optional>

#include "base/messages.hpp"
#include "cli/run_settings.hpp"
#include "driver/database_run.hpp"
#include "driver/new_database_file.hpp"
#include "driver/startup.hpp"
#include "load/sql_error_policies.hpp"
#include "shapefile/projection_text.hpp"
#include "sqlclient/runtime.hpp"
#include "srs/srs_command_line.hpp"
#include "srs/srs_registration.hpp"

int main(int argc, char** argv) {
  parse_srs_command_line(argc, argv);
  InputFile prj_file;
  if (!open_data_set_file(prj_file, ".prj"))
    report_fatal("File open failed for file %s.", prj_file.name.c_str());
  std::string text;
  read_projection_text(prj_file, &text);
  std::fclose(prj_file.stream);
  if (text.empty()) report_fatal("%s holds no coordinate system text.", prj_file.name.c_str());

  const std::optional<std::int32_t> chosen_srid =
      run_settings.srid_given ? std::optional<std::int32_t>(run_settings.srid) : std::nullopt;
  const SrsRow row = srs_row_for(prj_file.name, text, chosen_srid);
  connect_to_database();
  // Registering is setting the database up: a file made for it stays, also
  // when the registration is refused.
  keep_database_file();
  register_srs_row(row);
  sql_disconnect();
  if (sqlcode() < 0) fail_on_sql_error();
  return 0;
}
