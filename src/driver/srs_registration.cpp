/*
 * Matches a coordinate-system text to a row of spatial_references, and adds a row where none fits.
 * The search reads the table through selects of one row and leaves texts that are not identical to
 * match_coordinate_systems. It writes nothing: it returns a finding, and a row goes in only
 * through insert_srs_row, directly or by way of register_srs_row, so an SRID found free is not
 * reserved until then. The selects leave their outcome in sqlcode(), which is read before the next
 * SQL call: a negative code ends the run, kSqlNoData means no row.
 */
#include "driver/srs_registration.hpp"

#include "base/messages.hpp"
#include "load/sql_error_policies.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace {

// 2,048 characters of coordinate-system text and the terminator, as the
// load reads the column.
constexpr int kSrtextCapacity = 2049;

// The order of the columns fixes the descriptor item numbers 1 to 6 that insert_srs_row fills.
constexpr const char* kInsertRow =
    "insert into spatial_references (srid, srtext, falsem, description, auth_name, auth_srid) "
    "values (?, ?, ?, ?, ?, ?)";

// The first SRID after `after` and up to `last` that has a row, with its
// text; nothing when there is none.
std::optional<std::pair<std::int32_t, std::string>> next_row(std::int32_t after,
                                                             std::int32_t last) {
  char text[kSrtextCapacity];
  std::int32_t srid = 0;
  HostVariable inputs[] = {{HostType::int32, &after}, {HostType::int32, &last}};
  HostVariable outputs[] = {{HostType::int32, &srid}, {HostType::text, text, kSrtextCapacity}};
  sql_select_into(
      "select srid , srtext from spatial_references where srid > ? and srid <= ? order by srid "
      "limit 1",
      inputs, 2, outputs, 2);
  // The error check comes first, since after a failed select neither srid nor text can be relied
  // on.
  if (sqlcode() < 0) fail_on_sql_error();
  if (sqlcode() == kSqlNoData) return std::nullopt;
  return std::make_pair(srid, std::string(text));
}

// The lowest SRID whose row holds exactly `text`.
std::optional<std::int32_t> srid_of_same_text(const std::string& text) {
  std::int32_t srid = 0;
  // HostVariable serves inputs and outputs alike and takes a pointer to non-const; the text is
  // only an input here.
  HostVariable input{HostType::text, const_cast<char*>(text.c_str())};
  HostVariable output{HostType::int32, &srid};
  sql_select_into("select srid from spatial_references where srtext = ? order by srid limit 1",
                  &input, 1, &output, 1);
  if (sqlcode() < 0) fail_on_sql_error();
  if (sqlcode() == kSqlNoData) return std::nullopt;
  return srid;
}

// The SRID of the private range above every one in use there.
std::int32_t free_private_srid() {
  // Starting one below the range makes an empty range yield kPrivateSridFirst itself, 990001.
  std::int32_t highest = kPrivateSridFirst - 1;
  std::int32_t srid = highest;
  while (std::optional<std::pair<std::int32_t, std::string>> row =
             next_row(srid, kPrivateSridLast)) {
    // The row found becomes the exclusive lower bound of the next select, so the walk climbs to
    // the highest SRID in use. Gaps are not filled: with 990001 and 990005 taken, the result is
    // 990006.
    srid = highest = row->first;
  }
  // Without this stop the result would be 999000, outside the range that next_row searches.
  if (highest == kPrivateSridLast)
    report_fatal("Every SRID from %d to %d in spatial_references is taken.", kPrivateSridFirst,
                 kPrivateSridLast);
  return highest + 1;
}

}  // namespace

std::optional<std::string> registered_text(std::int32_t srid) {
  char text[kSrtextCapacity];
  HostVariable input{HostType::int32, &srid};
  HostVariable output{HostType::text, text, kSrtextCapacity};
  sql_select_into("select srtext from spatial_references where srid = ?", &input, 1, &output, 1);
  if (sqlcode() < 0) fail_on_sql_error();
  if (sqlcode() == kSqlNoData) return std::nullopt;
  return std::string(text);
}

void insert_srs_row(const SrsRow& row) {
  sql_prepare("sstmt", kInsertRow);
  if (sqlcode() < 0) fail_on_sql_error();
  // One item for each of the six placeholders in kInsertRow.
  sql_allocate_descriptor("sdesc", 6);
  if (sqlcode() < 0) fail_on_sql_error();
  sql_describe_input("sstmt", "sdesc");
  if (sqlcode() < 0) fail_on_sql_error();

  const double false_m = 0;
  // Both authority columns share this indicator, so they are NULL together or set together; the 0
  // that stands in for a missing code is then not stored.
  const std::int16_t authority = row.epsg_code ? 0 : -1;  // -1: NULL
  const std::int32_t code = row.epsg_code.value_or(0);
  sql_set_descriptor_value("sdesc", 1, 0, HostType::int32, &row.srid);
  sql_set_descriptor_value("sdesc", 2, 0, HostType::text, row.srtext.c_str());
  sql_set_descriptor_value("sdesc", 3, 0, HostType::float64, &false_m);
  sql_set_descriptor_value("sdesc", 4, 0, HostType::text, row.description.c_str());
  sql_set_descriptor_value("sdesc", 5, authority, HostType::text, "EPSG");
  sql_set_descriptor_value("sdesc", 6, authority, HostType::int32, &code);
  sql_execute_using("sstmt", "sdesc");
  if (sqlcode() < 0) fail_on_sql_error();

  // Both names are fixed, so they are released here for the next call to prepare and allocate
  // again.
  sql_free_statement("sstmt");
  if (sqlcode() < 0) fail_on_sql_error();
  sql_deallocate_descriptor("sdesc");
  if (sqlcode() < 0) fail_on_sql_error();
}

PrjSpatialReference find_prj_spatial_reference(const std::string& prj_name,
                                               const std::string& text) {
  PrjSpatialReference found;
  const std::optional<std::string> own_name = coordinate_system_name(text.c_str());
  // The kind is still unreadable here, its default, and the row is left unfilled.
  if (!own_name) return found;
  found.identification = identify_coordinate_system(text.c_str());
  found.sure = found.identification && found.identification->confidence >= kConfidentIdentification;
  // Fills in the finding for a row that exists. Its row carries the text searched for, not the
  // stored one, and no EPSG code, so it describes the match and is not meant for inserting.
  const auto held = [&](std::int32_t srid, CrsMatch match, const std::string& description) {
    found.kind = PrjSpatialReference::Kind::held;
    found.row = SrsRow{srid, text, description, std::nullopt};
    found.match = match;
    return found;
  };
  // Identical text settles the matter before PROJ's identification is used to choose a row, so a
  // system registered under an SRID of the user's own is found there too.
  if (const std::optional<std::int32_t> srid = srid_of_same_text(text))
    return held(*srid, CrsMatch::same_text, found.sure ? found.identification->name : *own_name);

  // Provisional: held() sets the kind back if one of the searches below finds a row.
  found.kind = PrjSpatialReference::Kind::to_register;
  if (found.sure) {
    const CrsIdentification& epsg = *found.identification;
    const std::optional<std::string> existing = registered_text(epsg.code);
    if (!existing) {
      // The SRID equals the identified code here, so a 3-D system gets the text of its 2-D base,
      // and found.row.srtext can differ from the text passed in.
      found.row = srs_row_under(prj_name, text, epsg.code);
      return found;
    }
    const CrsMatch match = match_coordinate_systems(existing->c_str(), text.c_str());
    // When the row under the code describes another system, the code cannot be used and the search
    // goes on in the private range.
    if (match != CrsMatch::different) return held(epsg.code, match, epsg.name);
  }
  // Compares the rows of the private range in ascending order, so the lowest equivalent one wins.
  // This finds a system registered earlier with different wording, which the search for the same
  // text misses.
  std::int32_t srid = kPrivateSridFirst - 1;
  while (const std::optional<std::pair<std::int32_t, std::string>> row =
             next_row(srid, kPrivateSridLast)) {
    const CrsMatch match = match_coordinate_systems(row->second.c_str(), text.c_str());
    if (match != CrsMatch::different) return held(row->first, match, *own_name);
    srid = row->first;
  }
  found.row = SrsRow{free_private_srid(), text, *own_name, std::nullopt};
  return found;
}

SrsRow srs_row_under(const std::string& prj_name, const std::string& text, std::int32_t srid) {
  const std::optional<std::string> own_name = coordinate_system_name(text.c_str());
  if (!own_name) report_fatal("PROJ cannot read the coordinate system in %s.", prj_name.c_str());
  std::optional<CrsIdentification> found = identify_coordinate_system(text.c_str());
  const bool sure = found && found->confidence >= kConfidentIdentification;
  // Without a sure identification the row takes the text's own name and no code, which leaves
  // auth_name and auth_srid NULL.
  if (!sure) return SrsRow{srid, text, *own_name, std::nullopt};
  // The code is recorded even under another SRID: a 2-D system identified as 4326 and put under
  // 5000 gets srid 5000 and auth_srid 4326.
  if (!found->base_text) return SrsRow{srid, text, found->name, found->code};
  // A 3-D system goes in as its 2-D base, whose row both its .prj and the
  // base's own .prj files match; under another SRID it goes in as it is,
  // like a system PROJ is not sure of, as the base's code would misname it.
  if (srid != found->code) return SrsRow{srid, text, *own_name, std::nullopt};
  return SrsRow{found->code, *found->base_text, found->name, found->code};
}

void register_srs_row(const SrsRow& row) {
  // The SRID is looked up first, so that a row already there is compared and never overwritten.
  const std::optional<std::string> existing = registered_text(row.srid);
  if (!existing) {
    insert_srs_row(row);
    // Reached only after the insert succeeded, as insert_srs_row ends the run on an SQL error.
    report_console("Registered SRID %d in spatial_references: %s.", row.srid,
                   row.description.c_str());
  } else if (match_coordinate_systems(existing->c_str(), row.srtext.c_str()) !=
             CrsMatch::different) {
    report_console(
        "SRID %d in spatial_references already describes this coordinate system; nothing changed.",
        row.srid);
  } else {
    report_fatal(
        "SRID %d in spatial_references describes another coordinate system; it stays as it "
        "is:\n\n\t%s",
        row.srid, existing->c_str());
  }
}
