#include "cli/command_line.hpp"

#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "base/identifiers.hpp"
#include "base/messages.hpp"
#include "base/text_buffer.hpp"
#include "base/text_helpers.hpp"
#include "build_constants.hpp"
#include "cli/command_echo.hpp"
#include "cli/run_settings.hpp"
#include "sqlclient/connect_target.hpp"
#include "sqlclient/reserved_names.hpp"

// Both parsing functions rebuild it from its defaults. The take functions may write into it before
// they check, because a failed check ends the process.
RunSettings run_settings;

namespace {

constexpr const char* kUsageText =
    "Usage:\n"
    "\n"
    "mapfeed -o { create | init } -l <tabname,colname> -f <filename> \n"
    "        -D <database> [ -s <server> ] [ -u <username> -p <password> ] \n"
    "        [ -b <begin_row> ]\n"
    "        [ -e <end_row> ]\n"
    "        [ -c <commit_interval> ] \n"
    "        [ -in <dbspace> ]\n"
    "        [ -put <sbspace_list> ]\n"
    "        [ -ext <initial_extent_size> ]\n"
    "        [ -next <next_extent_size> ]\n"
    "        [ -ic ]\n"
    "        [ -noidx ]\n"
    "        [ -srid <srid> ]\n"
    "        [ -log [ <directory> ] ]\n"
    "\n"
    "mapfeed -o append -l <tabname,colname> -f <filename>\n"
    "        -D <database> [ -s <server> ] [ -u <username> -p <password> ] \n"
    "        [ -b <begin_row> ]\n"
    "        [ -e <end_row> ]\n"
    "        [ -c <commit_interval> ] \n"
    "        [ -ic ]\n"
    "        [ -log [ <directory> ] ]\n"
    "\n"
    "mapfeed -o sql -l <tabname,colname> -f <filename>\n"
    "        [ -in <dbspace> ]\n"
    "        [ -put <sbspace_list> ]\n"
    "        [ -ext <initial_extent_size> ]\n"
    "        [ -next <next_extent_size> ]\n"
    "        [ -log [ <directory> ] ] \n"
    "\n"
    "mapfeed -V";

bool equal(const char* first, const char* second) {
  return dbk_text_compare(first, second) == 0;
}

bool stderr_is_terminal() {
  return isatty(STDERR_FILENO) == 1;
}

// An argument as a diagnosis shows it: a control byte as \xHH, so that what
// was typed cannot move the terminal's cursor or change its colours.
std::string shown_argument(const char* argument) {
  std::string shown;
  for (const char* c = argument; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    shown += byte < 0x20 || byte == 0x7F ? shown_byte(byte).text : std::string(1, *c);
  }
  return shown;
}

[[noreturn]] void invalid_value(const char* switch_name, const char* hint = nullptr) {
  if (hint != nullptr && stderr_is_terminal())
    report_fatal("Invalid value for command line switch '%s'.\n%s", switch_name, hint);
  report_fatal("Invalid value for command line switch '%s'.", switch_name);
}

enum class Takes : std::uint8_t {
  value,          // one argument follows
  nothing,        // a flag
  optional_word,  // the next argument, unless it starts with "-"
  alone,          // valid only as the one argument, which parse_command_line tests first
  answer,         // prints an answer and ends the run with status 0, wherever it stands
};

struct SwitchRule;
// Stores `value`, or ends the run with `usage`. An answer's value is the
// program's own help text (nullptr for mapfeed's).
using TakeValue = void (*)(const SwitchRule& rule, const char* value, const char* usage);

// One row per switch, in the order in which an argument is tested. The
// switch lines of --help and the named mistakes are read from it.
struct SwitchRule {
  const char* name;                   // as typed on the command line
  Takes takes;                        // whether a value follows
  bool RunSettings::*given;           // set when the switch is read; nullptr for -V and answers
  std::int32_t RunSettings::*number;  // for the integer switches, else nullptr
  TakeValue take;                     // stores the value or answers; nullptr for the flags
  const char* value;                  // the value as the usage writes it; nullptr for none
  const char* needs;                  // what the value is, in "-x needs ..."
  const char* help;                   // the switch's text in --help; "\n" starts another line
};

// Cuts "first,second" at commas, runs of commas and leading commas counting
// as one separator; tokens after the second are ignored.
void split_pair(const SwitchRule& rule, const char* value, const char* usage, std::string& first,
                std::string& second) {
  const std::string text = value;
  std::string* parts[2] = {&first, &second};
  std::size_t found = 0;
  std::size_t pos = 0;
  // A value without a comma is no pair, even when it is one name.
  const bool has_comma = text.find(',') != std::string::npos;
  while (found < 2 && has_comma) {
    pos = text.find_first_not_of(',', pos);
    if (pos == std::string::npos) break;
    const std::size_t end = text.find(',', pos);
    *parts[found++] = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end;
  }
  if (found < 2)
    refuse_command_line(usage, "%s needs %s: %s %s", rule.name, rule.needs, rule.name, rule.value);
}

// Stricter than split_pair: an empty name fails the identifier test, so "a,,b", "a," and an empty
// list are refused.
bool is_identifier_list(const std::string& list) {
  std::size_t pos = 0;
  for (;;) {
    const std::size_t comma = list.find(',', pos);
    const std::string name = list.substr(pos, comma == std::string::npos ? comma : comma - pos);
    if (!is_plain_identifier(name.c_str())) return false;
    if (comma == std::string::npos) return true;
    pos = comma + 1;
  }
}

bool is_signed_digits(const std::string& text) {
  // The sign moves the start to 1, so a lone "-" has no digit left and fails the size test.
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  return text.size() > start && text.find_first_not_of("0123456789", start) == std::string::npos;
}

// Cuts `suffix` off the end of `name` once, in any letter case.
void cut_suffix(std::string& name, const char* suffix) {
  const std::size_t length = std::strlen(suffix);
  if (name.size() < length) return;
  std::string end = name.substr(name.size() - length);
  if (equal(to_lower_in_place(end).c_str(), suffix)) name.resize(name.size() - length);
}

void take_number(const SwitchRule& rule, const char* value, const char*) {
  if (dbk_text_to_int32(value, &(run_settings.*rule.number)) != 0) invalid_value(rule.name);
}

// The word prj takes the SRID from the data set's .prj file, once the
// database is connected.
void take_srid(const SwitchRule& rule, const char* value, const char* usage) {
  if (equal(value, "prj")) {
    run_settings.srid_from_prj = true;
  } else {
    take_number(rule, value, usage);
  }
}

void take_mode(const SwitchRule&, const char* value, const char*) {
  run_settings.mode = value;
}

void take_names(const SwitchRule& rule, const char* value, const char* usage) {
  split_pair(rule, value, usage, run_settings.tabname, run_settings.colname);
  to_lower_in_place(run_settings.tabname);
  to_lower_in_place(run_settings.colname);
  if (!is_plain_table_name(run_settings.tabname.c_str()) ||
      !is_plain_identifier(run_settings.colname.c_str()))
    invalid_value(rule.name);
  if (const char* reserved =
          reserved_table_name(table_name_parts(run_settings.tabname).table.c_str())) {
    report_fatal("Table name %s is reserved for the database's catalogue (%s).",
                 run_settings.tabname.c_str(), reserved);
  }
}

// Data sets from old tools have their names in capitals: NC.SHP names the
// data set NC as nc.shp names nc.
void take_filename(const SwitchRule&, const char* value, const char*) {
  run_settings.filename = value;
  cut_suffix(run_settings.filename, ".shp");
}

// A GeoPackage user names the file: gis.gpkg is the database gis, as the
// embedded engine makes it ./gis.gpkg. A path is no database name; its
// directory is the server.
void take_database(const SwitchRule& rule, const char* value, const char*) {
  run_settings.database = value;
  cut_suffix(run_settings.database, ".gpkg");
  to_lower_in_place(run_settings.database);
  if (!is_plain_identifier(run_settings.database.c_str()))
    invalid_value(rule.name, std::strchr(value, '/') == nullptr
                                 ? nullptr
                                 : "-D names the database, not its file: DIR/NAME.gpkg is "
                                   "-D NAME -s gpkg:DIR");
}

// A server URI may carry a password, which is wiped from the process list
// as that of -p is.
void take_server(const SwitchRule& rule, const char* value, const char*) {
  // Refused before anything shows it: the text may hold a password.
  if (const char* forms = server_form_mistake(value))
    report_fatal("Invalid value for command line switch '%s'.\n%s takes %s", rule.name, rule.name,
                 forms);
  run_settings.server = value;
  char* argument = const_cast<char*>(value);  // argv's own bytes, which are writable
  for (const TextSpan& span : server_password_spans(run_settings.server))
    explicit_bzero(argument + span.begin, span.length);
}
void take_username(const SwitchRule&, const char* value, const char*) {
  run_settings.username = value;
}
// Other users read the argument vector from the process list: the password
// is wiped there as soon as it has been copied.
void take_password(const SwitchRule&, const char* value, const char*) {
  run_settings.password = value;
  char* argument = const_cast<char*>(value);  // argv's own bytes, which are writable
  explicit_bzero(argument, std::strlen(argument));
}

void take_log_directory(const SwitchRule&, const char* value, const char*) {
  run_settings.log_directory = value;
  run_settings.log_directory_given = true;
}

void take_dbspace(const SwitchRule& rule, const char* value, const char*) {
  run_settings.dbspace = value;
  if (!is_plain_identifier(value)) invalid_value(rule.name);
}

void take_sbspace_list(const SwitchRule& rule, const char* value, const char*) {
  run_settings.sbspace_list = value;
  if (!is_identifier_list(run_settings.sbspace_list)) invalid_value(rule.name);
}

void take_trace(const SwitchRule& rule, const char* value, const char* usage) {
  split_pair(rule, value, usage, run_settings.trace_file, run_settings.trace_level);
  if (run_settings.trace_file.find('\'') != std::string::npos ||
      !is_signed_digits(run_settings.trace_level))
    invalid_value(rule.name);
}

[[noreturn]] void print_help(const SwitchRule&, const char*, const char*);
[[noreturn]] void print_version(const SwitchRule&, const char*, const char*) {
  print_version_and_exit();
}

using RS = RunSettings;
constexpr const char* kNoEffect = "a storage clause; no effect on either engine";
constexpr SwitchRule kSwitchRules[] = {
    // switch, what follows it, its given flag, its integer field, how its value is stored,
    // the value in the usage, what it needs, its help
    {"-o", Takes::value, &RS::mode_given, nullptr, take_mode, "{ create | init | append | sql }",
     "a mode",
     "create makes the table and loads it, init drops it\n"
     "first, append adds rows, sql prints the statements"},
    {"-l", Takes::value, &RS::names_given, nullptr, take_names, "<tabname,colname>",
     "a table name and a column name", "the table and its spatial column, lower-cased"},
    {"-f", Takes::value, &RS::filename_given, nullptr, take_filename, "<filename>", "a file name",
     "the data set <filename>.shp, .shx, .dbf (and .prj)"},
    {"-D", Takes::value, &RS::database_given, nullptr, take_database, "<database>",
     "a database name",
     "./<database>.gpkg without -s (gis.gpkg is gis),\n"
     "else the database of that name on the server"},
    {"-s", Takes::value, &RS::server_given, nullptr, take_server, "<server>", "a server",
     "gpkg:DIR for DIR/<database>.gpkg; PostgreSQL: host,\n"
     "host:port, [v6]:port, a socket directory or a\n"
     "postgresql:// URI"},
    {"-u", Takes::value, &RS::username_given, nullptr, take_username, "<username>", "a user name",
     "the user to connect as, with -p"},
    {"-p", Takes::value, &RS::password_given, nullptr, take_password, "<password>", "a password",
     "the user's password (or PostgreSQL's ~/.pgpass)"},
    {"-b", Takes::value, &RS::begin_row_given, &RS::begin_row, take_number, "<begin_row>",
     "a record number", "the first record to load, from 1"},
    {"-e", Takes::value, &RS::end_row_given, &RS::end_row, take_number, "<end_row>",
     "a record number", "the last record to load"},
    {"-c", Takes::value, &RS::commit_interval_given, &RS::commit_interval, take_number,
     "<commit_interval>", "a number of rows", "rows per transaction (1000)"},
    {"-srid", Takes::value, &RS::srid_given, &RS::srid, take_srid, "<srid>", "a number or prj",
     "the spatial reference of the rows (0, unknown);\n"
     "prj: the one the data set's .prj describes"},
    {"-log", Takes::optional_word, &RS::log_enabled, nullptr, take_log_directory, "[ <directory> ]",
     nullptr, "log the run in <filename>.log, or in <directory>"},
    {"-ic", Takes::nothing, &RS::insert_cursor, nullptr, nullptr, nullptr, nullptr,
     "load through an insert cursor: faster; the first row\n"
     "that fails ends the run"},
    {"-noidx", Takes::nothing, &RS::no_index, nullptr, nullptr, nullptr, nullptr,
     "build no index and no statistics"},
    {"-in", Takes::value, &RS::dbspace_given, nullptr, take_dbspace, "<dbspace>", "a dbspace name",
     "the table's tablespace on PostgreSQL"},
    {"-put", Takes::value, &RS::sbspace_list_given, nullptr, take_sbspace_list, "<sbspace_list>",
     "sbspace names", kNoEffect},
    {"-ext", Takes::value, &RS::initial_extent_size_given, &RS::initial_extent_size, take_number,
     "<initial_extent_size>", "a size", kNoEffect},
    {"-next", Takes::value, &RS::next_extent_size_given, &RS::next_extent_size, take_number,
     "<next_extent_size>", "a size", kNoEffect},
    {"-trc", Takes::value, &RS::trace_enabled, nullptr, take_trace, "<file,level>",
     "a file name and a level",
     "trace what the engine sends into <file> (from level\n"
     "2 on also the values)"},
    {"-V", Takes::alone, nullptr, nullptr, nullptr, nullptr, nullptr,
     "print the version banner and end"},
    {"--version", Takes::answer, nullptr, nullptr, print_version, nullptr, nullptr,
     "the same as -V"},
    {"-h", Takes::answer, nullptr, nullptr, print_help, nullptr, nullptr, "the same as --help"},
    {"--help", Takes::answer, nullptr, nullptr, print_help, nullptr, nullptr,
     "print this text and end"},
};

const SwitchRule& rule_of(bool RunSettings::*given) {
  for (const SwitchRule& rule : kSwitchRules)
    if (rule.given == given) return rule;
  MAPFEED_BUG("no switch sets this flag");
}

// The help's switch column is this wide; a longer switch has its text on
// the lines below.
constexpr int kHelpColumn = 24;

void print_help(const SwitchRule&, const char* program_help, const char* usage) {
  if (program_help != nullptr) {
    report_console(*program_help == '\0' ? "%s%s" : "%s\n\n%s", usage, program_help);
    std::exit(0);
  }
  TextBuffer help;
  text_append(help, "%s\n\nSwitches:", kUsageText);
  for (const SwitchRule& rule : kSwitchRules) {
    std::string shown = rule.name;
    if (rule.value != nullptr) shown.append(" ").append(rule.value);
    std::string text = rule.help;
    for (std::size_t line = text.find('\n'); line != std::string::npos;
         line = text.find('\n', line + 1))
      text.insert(line + 1, kHelpColumn + 4, ' ');
    if (shown.size() > kHelpColumn) {
      text_append(help, "\n  %s\n    %*s%s", shown.c_str(), kHelpColumn, "", text.c_str());
    } else {
      text_append(help, "\n  %-*s  %s", kHelpColumn, shown.c_str(), text.c_str());
    }
  }
  report_console("%s", help.c_str());
  std::exit(0);
}

// Why a mode refuses a switch.
constexpr const char* kCreatedAlready = "the table exists already";
constexpr const char* kNoDatabase = "sql mode touches no database";

// A switch that a mode refuses; unused places stay null.
struct Refusal {
  bool RunSettings::*given;
  const char* reason;  // after "-x is not allowed in <mode> mode: "
};

// The switches a mode needs and those it refuses; unused places stay null.
struct ModeRule {
  const char* mode;
  bool RunSettings::*required[3];
  Refusal refused[10];
};

constexpr ModeRule kModeRules[] = {
    {"create", {&RS::database_given, &RS::names_given, &RS::filename_given}, {}},
    {"init", {&RS::database_given, &RS::names_given, &RS::filename_given}, {}},
    {"append",
     {&RS::database_given, &RS::names_given, &RS::filename_given},
     {{&RS::dbspace_given, kCreatedAlready},
      {&RS::sbspace_list_given, kCreatedAlready},
      {&RS::initial_extent_size_given, kCreatedAlready},
      {&RS::next_extent_size_given, kCreatedAlready},
      {&RS::no_index, "an append builds no index"},
      {&RS::srid_given, "the table's SRID is used"}}},
    {"sql",
     {&RS::names_given, &RS::filename_given},
     {{&RS::database_given, kNoDatabase},
      {&RS::server_given, kNoDatabase},
      {&RS::username_given, kNoDatabase},
      {&RS::password_given, kNoDatabase},
      {&RS::begin_row_given, kNoDatabase},
      {&RS::end_row_given, kNoDatabase},
      {&RS::commit_interval_given, kNoDatabase},
      {&RS::insert_cursor, kNoDatabase},
      {&RS::no_index, kNoDatabase},
      {&RS::srid_given, "the statements are shown for SRID 0"}}},
};

// What a program reads of the switches, and what it answers with.
struct Grammar {
  std::span<const char* const> accepted;  // the switches it takes; empty: every one
  const char* usage;                      // ends the run at a mistake
  const char* help;                       // what -h and --help print after the usage;
                                          // nullptr: mapfeed's switch list
};

// Every program answers -h, --help and --version.
bool accepts(const Grammar& grammar, const SwitchRule& rule) {
  if (grammar.accepted.empty() || rule.takes == Takes::answer) return true;
  for (const char* candidate : grammar.accepted)
    if (equal(candidate, rule.name)) return true;
  return false;
}

// Ends the run with the usage for an argument that no switch took.
[[noreturn]] void refuse_argument(const char* argument, const Grammar& grammar) {
  const char* usage = grammar.usage;
  for (const SwitchRule& rule : kSwitchRules) {
    if (!equal(argument, rule.name) || !accepts(grammar, rule)) continue;
    if (rule.takes == Takes::alone)
      refuse_command_line(usage, "%s stands alone: %s %s", rule.name, kProgramName, rule.name);
    refuse_command_line(usage, "%s needs %s: %s %s", rule.name, rule.needs, rule.name, rule.value);
  }
  const std::string shown = shown_argument(argument);
  if (argument[0] == '-') refuse_command_line(usage, "unknown switch %s", shown.c_str());
  refuse_command_line(usage, "unexpected argument %s: each value follows its switch",
                      shown.c_str());
}

// Handles the argument at `index` and returns the index of the next one.
// Only the switches that the grammar accepts count; any other argument ends
// the run with its usage.
int read_switch(int argc, char** argv, int index, const Grammar& grammar) {
  const char* usage = grammar.usage;
  const bool value_follows = index + 1 < argc;
  for (const SwitchRule& rule : kSwitchRules) {
    if (rule.takes == Takes::value && !value_follows) continue;
    if (rule.takes == Takes::alone) continue;
    if (!equal(argv[index], rule.name) || !accepts(grammar, rule)) continue;
    if (rule.takes == Takes::answer) rule.take(rule, grammar.help, usage);
    if (run_settings.*rule.given)
      refuse_command_line(usage, "%s is given twice: each switch is given once", rule.name);
    run_settings.*rule.given = true;
    const bool word_follows =
        rule.takes == Takes::value ||
        (rule.takes == Takes::optional_word && value_follows && argv[index + 1][0] != '-');
    // Kept before the value is taken, which wipes a password from argv.
    keep_switch(argv[index], word_follows ? argv[index + 1] : nullptr);
    if (!word_follows) return index + 1;
    rule.take(rule, argv[index + 1], usage);
    return index + 2;
  }
  refuse_argument(argv[index], grammar);
}

void apply_mode_rules(int argc) {
  const RunSettings& s = run_settings;
  if (!s.mode_given) {
    // With no argument at all, the usage is the answer.
    if (argc == 1) print_usage_and_exit();
    const SwitchRule& mode = rule_of(&RS::mode_given);
    refuse_command_line(kUsageText, "%s is required: %s %s", mode.name, mode.name, mode.value);
  }
  const ModeRule* found = nullptr;
  for (const ModeRule& rule : kModeRules)
    if (equal(s.mode.c_str(), rule.mode)) found = &rule;
  if (found == nullptr) invalid_value("-o");
  for (bool RunSettings::*given : found->required) {
    if (given == nullptr || s.*given) continue;
    const SwitchRule& rule = rule_of(given);
    refuse_command_line(kUsageText, "%s is required in %s mode: %s %s", rule.name, found->mode,
                        rule.name, rule.value);
  }
  for (const Refusal& refusal : found->refused) {
    if (refusal.given == nullptr || !(s.*refusal.given)) continue;
    refuse_command_line(kUsageText, "%s is not allowed in %s mode: %s", rule_of(refusal.given).name,
                        found->mode, refusal.reason);
  }
  if (s.username_given != s.password_given) refuse_unpaired_user(kUsageText);
}

void check_row_range_and_sizes() {
  const RunSettings& s = run_settings;
  // This runs before the test for positive values, so "-b 5 -e 0" is reported as a reversed range
  // and not as a bad -e. Equal numbers pass and mean a single row.
  if (s.begin_row_given && s.end_row_given && s.begin_row > s.end_row)
    report_fatal("Begin row %d is greater than end row %d.", s.begin_row, s.end_row);
  const struct {
    const char* name;
    bool given;
    std::int32_t value;
  } positives[] = {
      {"-b", s.begin_row_given, s.begin_row},
      {"-e", s.end_row_given, s.end_row},
      {"-c", s.commit_interval_given, s.commit_interval},
      {"-ext", s.initial_extent_size_given, s.initial_extent_size},
      {"-next", s.next_extent_size_given, s.next_extent_size},
  };
  // The given flag has to be tested first: four of these five fields default to 0, which would
  // otherwise be refused in a run that never named the switch.
  for (const auto& p : positives)
    if (p.given && p.value < 1) invalid_value(p.name);
}

}  // namespace

void refuse_command_line(const char* usage, const char* format, ...) {
  if (!stderr_is_terminal()) report_fatal("%s", usage);
  TextBuffer diagnosis;
  va_list args;
  va_start(args, format);
  text_append_v(diagnosis, format, args);
  va_end(args);
  report_fatal("%s\n\n%s", diagnosis.c_str(), usage);
}

void refuse_unpaired_user(const char* usage) {
  refuse_command_line(usage, "-u and -p go together: -u <username> -p <password>");
}

void print_usage_and_exit() {
  report_fatal("%s", kUsageText);
}

void print_version_and_exit() {
  report_console(kBannerFormat, kProgramName, kVersionText);
  report_console("Built %s with %s", kBuildTimeText, kBuildEnvironmentText);
  std::exit(0);
}

void read_shared_switches(int argc, char** argv, std::span<const char* const> accepted,
                          const char* usage, const char* help) {
  run_settings = RunSettings{};
  keep_program_name(argv[0]);
  const Grammar grammar = {accepted, usage, help != nullptr ? help : ""};
  for (int index = 1; index < argc;) index = read_switch(argc, argv, index, grammar);
}

void parse_command_line(int argc, char** argv) {
  run_settings = RunSettings{};  // every flag starts false, whoever parsed before
  if (argc == 2 && equal(argv[1], "-V")) print_version_and_exit();
  keep_program_name(argv[0]);
  const Grammar grammar = {{}, kUsageText, nullptr};
  for (int index = 1; index < argc;) index = read_switch(argc, argv, index, grammar);
  apply_mode_rules(argc);
  check_row_range_and_sizes();
}
