// mapfeed-srs: registers the coordinate system of a data set's .prj file in
// the database's spatial_references table, and says which -srid to load the
// data set with.
#include <cstdio>
#include <optional>

#include "base/messages.hpp"
#include "cli/run_settings.hpp"
#include "driver/database_run.hpp"
#include "driver/srs_registration.hpp"
#include "driver/startup.hpp"
#include "load/sql_error_policies.hpp"
#include "shapefile/projection_text.hpp"
#include "sqlclient/runtime.hpp"
#include "srs/srs_command_line.hpp"

namespace {

void report_when_3d_base(const InputFile& prj_file, const std::string& text, const SrsRow& row) {
  if (row.srtext == text) return;
  report_console("%s describes a 3-D system; its heights aside, it is EPSG:%d (%s).",
                 prj_file.name.c_str(), row.srid, row.description.c_str());
}

// Without -srid: the row that holds the system already, else the one that
// registers it under its EPSG code or a private SRID.
SrsRow row_for_system(const InputFile& prj_file, const std::string& text) {
  const PrjSpatialReference found = find_prj_spatial_reference(prj_file.name, text);
  if (found.kind == PrjSpatialReference::Kind::unreadable)
    report_fatal("PROJ cannot read the coordinate system in %s.", prj_file.name.c_str());
  if (found.kind == PrjSpatialReference::Kind::held) {
    const std::optional<CrsIdentification>& epsg = found.identification;
    if (found.sure && epsg->base_text && epsg->code == found.row.srid)
      report_console("%s describes a 3-D system; its heights aside, it is EPSG:%d (%s).",
                     prj_file.name.c_str(), epsg->code, epsg->name.c_str());
    report_console(
        "SRID %d in spatial_references already describes this coordinate system; nothing changed.",
        found.row.srid);
    return found.row;
  }
  const SrsRow& row = found.row;
  report_when_3d_base(prj_file, text, row);
  if (!row.epsg_code) {
    report_console(
        "%s describes a coordinate system that %s; it takes SRID %d of the private "
        "range %d to %d.",
        prj_file.name.c_str(),
        found.sure ? "another SRID's EPSG code names"
                   : "PROJ does not find among the EPSG systems with certainty",
        row.srid, kPrivateSridFirst, kPrivateSridLast);
  }
  insert_srs_row(row);
  report_console("Registered SRID %d in spatial_references: %s.", row.srid,
                 row.description.c_str());
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  parse_srs_command_line(argc, argv);
  InputFile prj_file;
  open_required_data_set_file(prj_file, ".prj");
  std::string text;
  read_projection_text(prj_file, &text);
  std::fclose(prj_file.stream);
  if (text.empty()) report_fatal("%s holds no coordinate system text.", prj_file.name.c_str());
  if (!coordinate_system_name(text.c_str()))
    report_fatal("PROJ cannot read the coordinate system in %s.", prj_file.name.c_str());

  const bool srid_given = run_settings.srid_given && !run_settings.srid_from_prj;
  const std::optional<SrsRow> chosen =
      srid_given ? std::optional<SrsRow>(srs_row_under(prj_file.name, text, run_settings.srid))
                 : std::nullopt;
  // The texts it sends are the .prj's and the names of its command line.
  connect_to_database(CodePage{});
  // Registering is setting the database up: a file made for it stays, also
  // when the registration is refused.
  sql_keep_database();
  const SrsRow row = chosen ? *chosen : row_for_system(prj_file, text);
  if (chosen) {
    report_when_3d_base(prj_file, text, row);
    register_srs_row(row);
  }
  report_console("Load with -srid %d.", row.srid);
  sql_disconnect();
  if (sqlcode() < 0) fail_on_sql_error();
  return 0;
}
