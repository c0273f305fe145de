/*
 * Decides which row describes a coordinate system, then makes sure the database holds it.
 * srs_row_for works from the text and PROJ's identification without touching the database;
 * register_srs_row looks for a row under the chosen SRID and inserts one when there is none. An
 * existing row is never changed: it either describes the same system or ends the run. The runtime
 * reports through sqlcode(), which is read right after the call it belongs to.
 */
#include "srs/srs_registration.hpp"

#include "base/messages.hpp"
#include "crs/coordinate_systems.hpp"
#include "load/sql_error_policies.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace {

// 2,048 characters of coordinate-system text and the terminator, as the
// load reads the column.
constexpr int kSrtextCapacity = 2049;

constexpr const char* kInsertRow =
    "insert into spatial_references (srid, srtext, falsem, description, auth_name, auth_srid) "
    "values (?, ?, ?, ?, ?, ?)";

// The text the row holds under `srid`, or nothing when there is no row.
std::optional<std::string> registered_text(std::int32_t srid) {
  char text[kSrtextCapacity];
  HostVariable input{HostType::int32, &srid};
  HostVariable output{HostType::text, text, kSrtextCapacity};
  sql_select_into("select srtext from spatial_references where srid = ?", &input, 1, &output, 1);
  if (sqlcode() < 0) fail_on_sql_error();
  // "No row" is the positive code 100, so the test for negative codes above lets it through.
  if (sqlcode() == kSqlNoData) return std::nullopt;
  return std::string(text);
}

void insert_row(const SrsRow& row) {
  sql_prepare("sstmt", kInsertRow);
  if (sqlcode() < 0) fail_on_sql_error();
  // Six items, one for each ? in kInsertRow; a column added there needs a larger count and a value
  // of its own below.
  sql_allocate_descriptor("sdesc", 6);
  if (sqlcode() < 0) fail_on_sql_error();
  sql_describe_input("sstmt", "sdesc");
  if (sqlcode() < 0) fail_on_sql_error();

  const double false_m = 0;
  // One indicator serves both auth_name and auth_srid, so they are NULL together or set together.
  // The 0 that stands in for a missing code is therefore not stored.
  const std::int16_t authority = row.epsg_code ? 0 : -1;  // -1: NULL
  const std::int32_t code = row.epsg_code.value_or(0);
  // Items count from 1 and follow the column list of kInsertRow.
  sql_set_descriptor_value("sdesc", 1, 0, HostType::int32, &row.srid);
  sql_set_descriptor_value("sdesc", 2, 0, HostType::text, row.srtext.c_str());
  sql_set_descriptor_value("sdesc", 3, 0, HostType::float64, &false_m);
  sql_set_descriptor_value("sdesc", 4, 0, HostType::text, row.description.c_str());
  sql_set_descriptor_value("sdesc", 5, authority, HostType::text, "EPSG");
  sql_set_descriptor_value("sdesc", 6, authority, HostType::int32, &code);
  sql_execute_using("sstmt", "sdesc");
  if (sqlcode() < 0) fail_on_sql_error();

  sql_free_statement("sstmt");
  if (sqlcode() < 0) fail_on_sql_error();
  sql_deallocate_descriptor("sdesc");
  if (sqlcode() < 0) fail_on_sql_error();
}

}  // namespace

SrsRow srs_row_for(const std::string& prj_name, const std::string& text,
                   std::optional<std::int32_t> chosen_srid) {
  // A text PROJ cannot read is refused even when an SRID is given, since the name is needed for
  // the description.
  const std::optional<std::string> own_name = coordinate_system_name(text.c_str());
  if (!own_name) report_fatal("PROJ cannot read the coordinate system in %s.", prj_name.c_str());
  std::optional<CrsIdentification> found = identify_coordinate_system(text.c_str());
  const bool sure = found && found->confidence >= kConfidentIdentification;
  if (!sure && !chosen_srid) {
    // A weak match still helps the user choose, so the message names the best candidate.
    if (found)
      report_fatal(
          "PROJ is not sure which EPSG system %s describes (at best EPSG:%d, %s, with %d%% "
          "confidence); give the SRID to register it under with -srid.",
          prj_name.c_str(), found->code, found->name.c_str(), found->confidence);
    report_fatal(
        "PROJ matches %s with no EPSG system; give the SRID to register it under with -srid.",
        prj_name.c_str());
  }
  // chosen_srid has a value here, because an unsure match without one has already ended the run.
  // The row gets no EPSG code, so its authority columns become NULL.
  if (!sure) return SrsRow{*chosen_srid, text, *own_name, std::nullopt};
  // For a sure match without a 2-D base, a chosen SRID changes just the key: with 100001 chosen
  // and 4326 found, the row is stored under 100001 and still names EPSG 4326.
  if (!found->base_text)
    return SrsRow{chosen_srid.value_or(found->code), text, found->name, found->code};
  // A 3-D system goes in as its 2-D base, whose row both its .prj and the
  // base's own .prj files match; under another SRID it goes in as it is,
  // like a system PROJ is not sure of, as the base's code would misname it.
  if (chosen_srid && *chosen_srid != found->code)
    return SrsRow{*chosen_srid, text, *own_name, std::nullopt};
  report_console("%s describes a 3-D system; its heights aside, it is EPSG:%d (%s).",
                 prj_name.c_str(), found->code, found->name.c_str());
  // Reached when no SRID was chosen or when it equals the found code. The base's text is stored,
  // not the file's own.
  return SrsRow{found->code, *found->base_text, found->name, found->code};
}

void register_srs_row(const SrsRow& row) {
  const std::optional<std::string> existing = registered_text(row.srid);
  if (!existing) {
    insert_row(row);
    report_console("Registered SRID %d in spatial_references: %s.", row.srid,
                   row.description.c_str());
  } else if (match_coordinate_systems(existing->c_str(), row.srtext.c_str()) !=
             CrsMatch::different) {
    // The two texts are compared as coordinate systems, so a different spelling of the same one
    // ends here and a repeated run changes nothing.
    report_console(
        "SRID %d in spatial_references already describes this coordinate system; nothing changed.",
        row.srid);
  } else {
    report_fatal(
        "SRID %d in spatial_references describes another coordinate system; it stays as it "
        "is:\n\n\t%s",
        row.srid, existing->c_str());
  }
  // Printed for a new or a matching row; a conflict has ended the run before this.
  report_console("Load with -srid %d.", row.srid);
}
