#include "driver/database_run.hpp"

#include <string.h>  // explicit_bzero

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <span>

#include "base/datetime.hpp"
#include "base/identifiers.hpp"
#include "base/messages.hpp"
#include "base/text_encoding.hpp"
#include "base/text_helpers.hpp"
#include "cli/run_settings.hpp"
#include "crs/coordinate_systems.hpp"
#include "driver/next_commands.hpp"
#include "load/insert_binding.hpp"
#include "load/progress_line.hpp"
#include "load/row_loop.hpp"
#include "load/run_state.hpp"
#include "load/run_summary.hpp"
#include "load/server_tracing.hpp"
#include "load/sql_error_policies.hpp"
#include "load/stop_notice.hpp"
#include "shapefile/code_page.hpp"
#include "shapefile/projection_text.hpp"
#include "sqlclient/client_code_page.hpp"
#include "sqlclient/connect_target.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "sqltext/statement_texts.hpp"

double false_m = 0;

namespace {

// 2,048 characters of coordinate-system text and the terminator.
constexpr int kSrtextCapacity = 2049;
char srtext[kSrtextCapacity];

constexpr const char* kSrtextLookup =
    "select srtext , falsem from spatial_references where srid = ?";

constexpr const char* kSridLookup =
    "select srid from geometry_columns where f_table_name = ? and f_geometry_column = ?";
constexpr const char* kSchemaSridLookup =
    "select srid from geometry_columns where f_table_schema = ? and f_table_name = ? and "
    "f_geometry_column = ?";

using Composer = void (*)(TextBuffer&);
using ErrorPolicy = void (*)();

// One data-definition statement: composed, logged under its heading, run.
// Headings with two conversions take the table name first.
struct DefinitionStep {
  Composer compose;
  const char* heading;
  bool heading_names_table;
  ErrorPolicy on_error;
};

// A table that exists already: the error says what replaces it and what adds
// to it.
void fail_on_create_table_error() {
  if (sqlcode() == kSqlTableExists) fail_on_sql_error_with(way_out_of_existing_table());
  fail_on_sql_error();
}

// clang-format off
// compose                   heading                                                       names table  policy on SQLCODE < 0
constexpr DefinitionStep kCreateSteps[] = {
    {compose_create_table,     "Executing CREATE TABLE %s statement ...\n\n%s",                true,  fail_on_create_table_error},
    {compose_catalogue_insert, "Executing INSERT INTO geometry_columns statement ...\n\n%s",   false, fail_on_sql_error},
};

constexpr DefinitionStep kInitSteps[] = {
    {compose_drop_table,       "Executing DROP TABLE %s statement ...\n\n%s",                  true,  report_drop_table_error},
    {compose_catalogue_delete, "Executing DELETE FROM geometry_columns statement ...\n\n%s",   false, fail_on_sql_error},
    {compose_create_table,     "Executing CREATE TABLE %s statement ...\n\n%s",                true,  fail_on_sql_error},
    {compose_catalogue_insert, "Executing INSERT INTO geometry_columns statement ...\n\n%s",   false, fail_on_sql_error},
};
// clang-format on

void run_definition_step(const DefinitionStep& step) {
  step.compose(statement_text);
  if (run_settings.log_enabled) {
    if (step.heading_names_table) {
      report_log(step.heading, run_settings.tabname.c_str(), statement_text.c_str());
    } else {
      report_log(step.heading, statement_text.c_str());
    }
  }
  sql_execute_immediate(statement_text.c_str());
  if (sqlcode() < 0) step.on_error();
}

// One post-load statement: its short line on the console, its long line
// with the statement text in the log. The R-tree lines name the spatial
// column after the table.
struct IndexStep {
  Composer compose;
  const char* console_line;
  const char* log_line;
  bool names_column;
  const char* built;  // the name of what it builds, after the table's; nullptr: the statistics
};

// clang-format off
// compose                    console line / log line                                             names column  built
constexpr IndexStep kIndexSteps[] = {
    {compose_btree_index,       "Building B-tree index on column %s.se_row_id.",
                                "Building B-tree index on column %s.se_row_id ...\n\n%s",            false,        "_ix1"},
    {compose_primary_key,       "Defining primary key constraint on column %s.se_row_id.",
                                "Defining primary key constraint on column %s.se_row_id ...\n\n%s",  false,        "_pk"},
    {compose_rtree_index,       "Building R-tree index on column %s.%s.",
                                "Building R-tree index on column %s.%s ...\n\n%s",                   true,         "_ix2"},
    {compose_update_statistics, "Updating statistics for table %s.",
                                "Updating statistics for table %s ...\n\n%s",                        false,        nullptr},
};
// clang-format on

void format_step_line(const IndexStep& step, TextBuffer& line) {
  const char* table = run_settings.tabname.c_str();
  if (step.names_column) {
    text_format(line, step.console_line, table, run_settings.colname.c_str());
  } else {
    text_format(line, step.console_line, table);
  }
}

// On a terminal the step shows as a status line while it runs and as its
// line with the time it took once it has ended.
void run_index_step(const IndexStep& step) {
  const char* table = run_settings.tabname.c_str();
  step.compose(statement_text);
  TextBuffer line;
  format_step_line(step, line);
  if (run_settings.log_enabled) {
    if (step.names_column) {
      report_log(step.log_line, table, run_settings.colname.c_str(), statement_text.c_str());
    } else {
      report_log(step.log_line, table, statement_text.c_str());
    }
  }
  const bool terminal = console_is_terminal();
  if (terminal) {
    show_console_status("%s", line.c_str());
  } else {
    report_console("%s", line.c_str());
  }
  const auto started = std::chrono::steady_clock::now();
  sql_execute_immediate(statement_text.c_str());
  if (sqlcode() < 0) fail_on_sql_error();
  if (step.built == nullptr) {
    note_summary_statistics();
  } else {
    note_summary_index((run_settings.tabname + step.built).c_str());
  }
  if (terminal) {
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    report_console("%s Done in %s.", line.c_str(), duration_text(took.count()).text);
  }
}

// True, after its line, when the table has what the step builds. The
// statistics are never taken as built: rows added since change them.
bool step_already_built(const IndexStep& step) {
  step.compose(statement_text);
  const bool built = sql_already_built(statement_text.c_str());
  if (sqlcode() < 0) fail_on_sql_error();
  if (!built) return false;
  TextBuffer line;
  format_step_line(step, line);
  report_console("%s Already built.", line.c_str());
  if (run_settings.log_enabled) report_log("%s Already built.", line.c_str());
  return true;
}

// The text and false M value of a spatial reference; false when
// spatial_references holds no row for it. Ends the run on an SQL error.
bool look_up_spatial_reference(std::int32_t srid, char (&text)[kSrtextCapacity], double* falsem) {
  HostVariable input{HostType::int32, &srid};
  HostVariable outputs[] = {
      {HostType::text, text, kSrtextCapacity},
      {HostType::float64, falsem},
  };
  sql_select_into(kSrtextLookup, &input, 1, outputs, 2);
  if (sqlcode() < 0) fail_on_sql_error();
  return sqlcode() != kSqlNoData;
}

}  // namespace

// A page judged from the texts may be wrong where a named one is not: the
// user is told, once, before anything is written, and how to name another.
void report_judged_code_page(const CodePage& page) {
  if (page.source != CodePageSource::texts) return;
  report_console(
      "Code page %s judged from the texts of %s; a file %s.cpg holding one word, such as %s, "
      "chooses another.",
      page.iconv_name, dbf_file.name.c_str(), run_settings.filename.c_str(), page.other_reading);
}

void connect_to_database(const CodePage& page) {
  // The engines' end comes at exit however the run ends: a fatal error exits
  // without DISCONNECT, and a file the run made and may not keep goes.
  [[maybe_unused]] static const int at_exit = std::atexit(sql_end_engines);
  // Texts judged to be UTF-8 are all valid UTF-8: only a single-byte page
  // judged from the texts can meet a byte it has no character for.
  const bool keep =
      page.source == CodePageSource::texts && std::strcmp(page.iconv_name, "UTF-8") != 0;
  sql_set_client_code_page(page.iconv_name, keep ? UnmappedBytes::keep : UnmappedBytes::reject);
  TextBuffer target;
  if (run_settings.server_given) {
    text_format(target, "%s@%s", run_settings.database.c_str(), run_settings.server.c_str());
  } else {
    text_format(target, "%s", run_settings.database.c_str());
  }
  ConnectTarget parsed;
  if (parse_connect_target(target.c_str(), &parsed)) {
    if (const DbEngine* engine = sql_engine_for_target(parsed)) note_summary_engine(engine->name);
    sql_claim_database(parsed);
    if (sqlcode() < 0) fail_on_sql_error();
  }
  if (run_settings.username_given && run_settings.password_given) {
    DbCredentials* credentials =
        sql_make_credentials(run_settings.username.c_str(), run_settings.password.c_str());
    sql_connect(target.c_str(), credentials);
    sql_release_credentials(credentials);
  } else {
    sql_connect(target.c_str(), nullptr);
  }
  sql_database_connected();
  // The passwords have done their work, that of -p and any in a server URI;
  // nothing later may show them.
  for (std::string* text :
       {&run_settings.password, &run_settings.server, &target.text, &parsed.server}) {
    explicit_bzero(text->data(), text->size());
    text->clear();
  }
  if (sqlcode() < 0) fail_on_sql_error();
  database_logged = dbk_text_compare(sqlstate(), kSqlStateLogged) == 0;
}

// A database that cuts names to a length of its own would take two long
// names for one table, or refuse an index name after the rows are in: such
// names are refused before anything is read or written.
void refuse_names_too_long() {
  const std::size_t limit = static_cast<std::size_t>(sql_max_name_length());
  if (limit == 0) return;
  // The indexes go into the table's schema under the table's own name.
  const TableNameParts parts = table_name_parts(run_settings.tabname);
  const std::size_t longest = parts.table.size() + std::strlen(kLongestTableNameSuffix);
  if (longest > limit) {
    report_fatal(
        "Table name %s is too long: the database keeps %zu bytes of a name, and its index name "
        "%s%s has %zu.",
        run_settings.tabname.c_str(), limit, parts.table.c_str(), kLongestTableNameSuffix, longest);
  }
  if (parts.schema.size() > limit) {
    report_fatal(
        "Schema name %s is too long: the database keeps %zu bytes of a name, and it has %zu.",
        parts.schema.c_str(), limit, parts.schema.size());
  }
  const std::string& column = run_settings.colname;
  if (column.size() > limit) {
    report_fatal(
        "Column name %s is too long: the database keeps %zu bytes of a name, and it has %zu.",
        column.c_str(), limit, column.size());
  }
}

void refuse_missing_schema() {
  const TableNameParts parts = table_name_parts(run_settings.tabname);
  if (parts.schema.empty()) return;
  sql_find_schema(parts.schema.c_str());
  if (sqlcode() == kSqlSchemaNotFound) {
    std::int32_t code = 0;
    char state[6];
    char why[256];
    std::int32_t length = 0;
    sql_get_diagnostics_exception(1, &code, state, why, &length);
    report_fatal("Table name %s names schema %s, but %s.", run_settings.tabname.c_str(),
                 parts.schema.c_str(), why);
  }
  if (sqlcode() < 0) fail_on_sql_error();
}

bool take_registered_srid() {
  // Another schema may hold a table of the same name.
  const TableNameParts parts = table_name_parts(run_settings.tabname);
  HostVariable names[] = {
      {HostType::text, const_cast<char*>(parts.schema.c_str())},
      {HostType::text, const_cast<char*>(parts.table.c_str())},
      {HostType::text, const_cast<char*>(run_settings.colname.c_str())},
  };
  const bool by_schema = !parts.schema.empty();
  std::int32_t registered_srid = 0;
  HostVariable output{HostType::int32, &registered_srid};
  sql_select_into(by_schema ? kSchemaSridLookup : kSridLookup, by_schema ? names : names + 1,
                  by_schema ? 3 : 2, &output, 1);
  if (sqlcode() < 0) fail_on_sql_error();
  if (sqlcode() == kSqlNoData) {
    report_console("No entry in geometry_columns table for %s.%s ... exiting.",
                   run_settings.tabname.c_str(), run_settings.colname.c_str());
    return false;
  }
  run_settings.srid = registered_srid;
  return true;
}

bool resolve_spatial_reference() {
  if (run_settings.mode == "append" && !take_registered_srid()) {
    advise_after_missing_registration();
    return false;
  }

  if (!look_up_spatial_reference(run_settings.srid, srtext, &false_m)) {
    report_console("Spatial reference %d not found ... exiting.", run_settings.srid);
    advise_after_missing_spatial_reference();
    return false;
  }

  if (!prj_compared()) return true;
  switch (match_coordinate_systems(srtext, projection_text.c_str())) {
    case CrsMatch::same_text:
      return true;
    case CrsMatch::equivalent:
      if (run_settings.log_enabled)
        report_log(
            "Coordinate system info from %s differs from the spatial reference text for SRID %d; "
            "PROJ finds the two equivalent.",
            prj_file.name.c_str(), run_settings.srid);
      return true;
    case CrsMatch::different:
      break;
  }
  report_console("Coordinate system info from %s ... \n\n\t%s", prj_file.name.c_str(),
                 projection_text.c_str());
  report_console("Spatial reference text for SRID %d ... \n\n\t%s", run_settings.srid, srtext);
  report_console("Coordinate system mismatch ... exiting.");
  advise_after_mismatch();
  return false;
}

// On a database with a log the steps are one transaction: a run that ends
// or is killed before its COMMIT leaves the table as it was, never a table
// that the catalogue does not know (which neither append nor create could
// carry on) or a spatial column without its type. The row loop's own
// transactions begin after it.
void define_table() {
  const bool create = run_settings.mode == "create";
  if (!create && run_settings.mode != "init") return;
  if (database_logged) {
    sql_begin_work();
    if (sqlcode() < 0) fail_on_sql_error();
  }
  using Steps = std::span<const DefinitionStep>;
  for (const DefinitionStep& step : create ? Steps(kCreateSteps) : Steps(kInitSteps)) {
    run_definition_step(step);
  }
  if (database_logged) {
    sql_commit_work();
    if (sqlcode() < 0) fail_on_sql_error();
  }
}

void finish_table() {
  const char* table = run_settings.tabname.c_str();
  if (run_settings.mode == "append") {
    report_console("Statistics not updated for table %s.", table);
    if (run_settings.log_enabled) report_log("Statistics not updated for table %s.", table);
    return;
  }
  if (run_settings.no_index) {
    report_console("Indexes not built/statistics not updated for table %s.", table);
    if (run_settings.log_enabled) {
      report_log("Indexes not built/statistics not updated for table %s.", table);
    }
    return;
  }
  build_indexes_and_statistics(false);
}

void build_indexes_and_statistics(bool only_missing) {
  for (const IndexStep& step : kIndexSteps) {
    if (only_missing && step_already_built(step)) continue;
    run_index_step(step);
  }
}

void report_elapsed_time() {
  DateTimeValue end_time;
  dbk_current_datetime(&end_time, TimeQualifier::hour_to_fraction1);
  const IntervalValue elapsed = dbk_datetime_difference(end_time, run_start_time);
  char text[64];
  dbk_interval_to_text(elapsed, text, sizeof text);
  text_format(statement_text, "%s", text);
  report_console("Elapsed time %s", statement_text.c_str());
  if (run_settings.log_enabled) report_log("Elapsed time %s", statement_text.c_str());
}

namespace {

// On a terminal the run's last line names the table and the database it
// filled, so that a person running loads among many sees where the rows are.
void report_where_rows_went(const std::string& place) {
  if (!console_is_terminal()) return;
  report_console("The rows are in table %s (column %s, SRID %d) of %s.",
                 run_settings.tabname.c_str(), run_settings.colname.c_str(), run_settings.srid,
                 place.c_str());
}

}  // namespace

// The begin-row check comes before CONNECT, which may already create the
// embedded database, so that a range past the data set changes nothing.
void run_database(const CodePage& code_page) {
  report_record_count_mismatch();
  if (!begin_row_in_range()) {
    advise_after_begin_beyond_end();
    end_run(EXIT_FAILURE);
  }
  report_judged_code_page(code_page);
  connect_to_database(code_page);
  refuse_names_too_long();
  refuse_missing_schema();
  choose_srid_from_prj();
  if (!resolve_spatial_reference()) end_run(EXIT_FAILURE);
  if (run_settings.trace_enabled) enable_server_tracing();
  define_table();
  sql_keep_database();
  LoadBuffers buffers;
  bind_insert_statement(buffers);
  // A stopped append may continue a create that stopped before its indexes;
  // on a table that has them, the command only updates the statistics,
  // which an append leaves as they were.
  arm_stop_notice(run_settings.begin_row_given ? run_settings.begin_row : 1,
                  !run_settings.no_index);
  load_rows(buffers, code_page, false_m);
  finish_table();
  disarm_stop_notice();
  release_load_resources(buffers);
  const std::string place = sql_connection_place();
  sql_disconnect();
  if (sqlcode() < 0) fail_on_sql_error();
  report_elapsed_time();
  report_where_rows_went(place);
  end_run(EXIT_SUCCESS);
}
