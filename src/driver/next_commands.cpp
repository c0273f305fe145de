#include "driver/next_commands.hpp"

#include <initializer_list>
#include <span>
#include <vector>

#include "base/messages.hpp"
#include "cli/command_echo.hpp"
#include "cli/run_settings.hpp"
#include "driver/srs_registration.hpp"
#include "load/run_state.hpp"
#include "shapefile/dbf_table.hpp"
#include "shapefile/projection_text.hpp"

namespace {

using Kind = PrjSpatialReference::Kind;

// The switches of a load that mapfeed-srs takes: the data set and the
// database.
constexpr const char* kSrsSwitches[] = {"-f", "-D", "-s", "-u", "-p"};

// The switches that an append refuses.
constexpr const char* kRefusedInAppend[] = {"-in", "-put", "-ext", "-next", "-noidx", "-srid"};

bool appending() {
  return run_settings.mode == "append";
}

const char* prj_name() {
  return prj_file.name.c_str();
}

// One sentence, then each command on a line of its own, indented, so that a
// triple click selects one of them.
std::string lines_of(const std::string& sentence, std::initializer_list<std::string> commands) {
  std::string text = sentence;
  for (const std::string& command : commands) text += "\n    " + command;
  return text;
}

void report_next(const std::string& sentence, std::initializer_list<std::string> commands) {
  report_console("%s", lines_of(sentence, commands).c_str());
}

std::string load_under(std::int32_t srid) {
  const SwitchChange change[] = {{"-srid", std::to_string(srid)}};
  return format_command(change);
}

// An append cannot change the table's SRID: the data set goes into a table
// of its own, named after the table and its SRID.
std::string create_own_table_under(std::int32_t srid) {
  const std::string names =
      run_settings.tabname + "_" + std::to_string(srid) + "," + run_settings.colname;
  const SwitchChange changes[] = {{"-o", "create"}, {"-l", names}, {"-srid", std::to_string(srid)}};
  return format_command(changes);
}

std::string srs_command(const std::vector<SwitchChange>& changes = {}) {
  return format_companion_command("mapfeed-srs", kSrsSwitches, changes);
}

std::string move_prj_aside() {
  const std::string name = prj_file.name;
  return "mv " + shell_quoted(name) + " " + shell_quoted(name + ".unused");
}

std::string srid_text(std::int32_t srid, const std::string& description) {
  return "SRID " + std::to_string(srid) + " (" + description + ")";
}

// What the .prj describes, when registering it is the next step.
std::string what_registering_adds(const PrjSpatialReference& found) {
  const SrsRow& row = found.row;
  if (row.epsg_code)
    return "EPSG:" + std::to_string(*row.epsg_code) + " (" + row.description +
           "), which spatial_references does not hold";
  if (found.sure)
    return row.description + ", whose EPSG code " + std::to_string(found.identification->code) +
           " another system holds in spatial_references";
  return row.description + ", which PROJ finds among the EPSG systems with no certainty";
}

// The data set goes on under the SRID of `found`, which a row holds or
// registering adds.
void advise_srid_of_prj(const PrjSpatialReference& found, const std::string& lead) {
  const std::int32_t srid = found.row.srid;
  const std::string load = appending() ? create_own_table_under(srid) : load_under(srid);
  const std::string into = appending() ? "into a table of its own" : "under it";
  if (found.kind == Kind::held) {
    report_next(lead + prj_name() + " describes the coordinate system of " +
                    srid_text(srid, found.row.description) + "; load the data set " + into + ":",
                {load});
  } else {
    report_next(lead + prj_name() + " describes " + what_registering_adds(found) +
                    "; register it as SRID " + std::to_string(srid) + ", then load the data set " +
                    into + ":",
                {srs_command(), load});
  }
}

std::string cannot_read_prj() {
  return std::string("PROJ cannot read the coordinate system in ") + prj_name() + ".";
}

// After `why`: the .prj moved aside, then this run's command with `changes`,
// which loads the data set under `srid`.
std::string move_aside_lines(const std::string& why, std::int32_t srid,
                             std::span<const SwitchChange> changes = {}) {
  return lines_of(why + " To load the data set under SRID " + std::to_string(srid) +
                      " without it, move it aside:",
                  {move_prj_aside(), format_command(changes)});
}

// An empty .prj is no coordinate system, which -srid prj takes as such; one
// that PROJ cannot read only goes when it is moved aside.
void advise_without_prj_text(const std::string& why) {
  if (projection_text.empty() && !appending() && run_settings.srid == 0) {
    const SwitchChange change[] = {{"-srid", "prj"}};
    report_next(why + " -srid prj loads the data set without it, under SRID 0:",
                {format_command(change)});
    return;
  }
  report_console("%s", move_aside_lines(why, run_settings.srid).c_str());
}

}  // namespace

bool prj_compared() {
  return prj_present && !(run_settings.srid_from_prj && projection_text.empty());
}

void choose_srid_from_prj() {
  RunSettings& s = run_settings;
  if (!s.srid_from_prj) return;
  std::string line;
  if (!prj_present || projection_text.empty()) {
    s.srid = 0;
    line = std::string("-srid prj: SRID 0 (unknown coordinate system), as ") +
           (prj_present ? std::string(prj_name()) + " is empty."
                        : "the data set has no .prj file (" + prj_file.name + " not found).");
  } else {
    const PrjSpatialReference found = find_prj_spatial_reference(prj_file.name, projection_text);
    const SrsRow& row = found.row;
    const std::string chosen = "-srid prj: " + srid_text(row.srid, row.description);
    switch (found.kind) {
      case Kind::unreadable:
        // -srid prj stays: without the .prj it takes SRID 0.
        report_fatal("%s", move_aside_lines(cannot_read_prj(), 0).c_str());
      case Kind::held:
        line = chosen +
               (found.match == CrsMatch::same_text
                    ? ", whose text in spatial_references is that of "
                    : ", which PROJ finds the same coordinate system as ") +
               prj_file.name + ".";
        break;
      case Kind::to_register:
        insert_srs_row(row);
        line = chosen + ", registered in spatial_references now" +
               (row.epsg_code ? ", as PROJ identifies " + prj_file.name +
                                    " as EPSG:" + std::to_string(*row.epsg_code) + "."
                              : " under a private SRID, as PROJ finds no EPSG system for " +
                                    prj_file.name + " with certainty.");
        break;
    }
    s.srid = row.srid;
  }
  report_console("%s", line.c_str());
  if (s.log_enabled) report_log("%s", line.c_str());
}

void advise_after_missing_registration() {
  std::vector<SwitchChange> changes = {{"-o", "create"}};
  if (prj_present) changes.push_back({"-srid", "prj"});
  report_next("To create the table and load the data set into it:", {format_command(changes)});
}

void advise_after_missing_spatial_reference() {
  const std::int32_t srid = run_settings.srid;
  const bool prj_text = prj_present && !projection_text.empty();
  if (appending()) {
    if (!prj_text) return;
    report_next("To register the coordinate system of " + prj_file.name + " as SRID " +
                    std::to_string(srid) + ", then load the data set:",
                {srs_command({{"-srid", std::to_string(srid)}}), format_command()});
    return;
  }
  const SwitchChange without_srid[] = {{"-srid", std::nullopt, true}};
  if (!prj_text) {
    if (srid == 0) return;
    const SwitchChange empty_prj[] = {{"-srid", "prj"}};
    report_next("The data set has no coordinate system of its own; to load it under SRID 0:",
                {prj_present ? format_command(empty_prj) : format_command(without_srid)});
    return;
  }
  const PrjSpatialReference found = find_prj_spatial_reference(prj_file.name, projection_text);
  if (found.kind == Kind::unreadable) {
    report_console("%s", move_aside_lines(cannot_read_prj(), 0, without_srid).c_str());
    return;
  }
  advise_srid_of_prj(found, "");
}

// An append from past the last record is a load that has every row in
// already: loading from the first again would add them twice.
void advise_after_begin_beyond_end() {
  const std::string records =
      "The data set has " + std::to_string(dbf_table.record_count) + " records";
  if (appending()) {
    report_console("%s, all before row %d: this append has nothing to add.", records.c_str(),
                   run_settings.begin_row);
    return;
  }
  const SwitchChange change[] = {{"-b", std::nullopt, true}};
  report_next(records + "; to load the data set whole:", {format_command(change)});
}

void advise_after_mismatch() {
  if (projection_text.empty()) {
    advise_without_prj_text(prj_file.name + " is empty: it names no coordinate system.");
    return;
  }
  const PrjSpatialReference found = find_prj_spatial_reference(prj_file.name, projection_text);
  if (found.kind == Kind::unreadable) {
    advise_without_prj_text(cannot_read_prj());
    return;
  }
  advise_srid_of_prj(
      found,
      appending() ? "The table holds SRID " + std::to_string(run_settings.srid) + ", and " : "");
}

std::string way_out_of_existing_table() {
  std::vector<SwitchChange> append = {{"-o", "append"}};
  for (const char* name : kRefusedInAppend) append.push_back({name, std::nullopt, true});
  const SwitchChange init[] = {{"-o", "init"}};
  return lines_of("Table " + run_settings.tabname +
                      " exists: -o init replaces it, -o append adds the rows to it:",
                  {format_command(init), format_command(append)});
}
