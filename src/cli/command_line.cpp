#include "cli/command_line.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "base/identifiers.hpp"
#include "base/messages.hpp"
#include "base/text_helpers.hpp"
#include "build_constants.hpp"
#include "cli/command_echo.hpp"
#include "cli/run_settings.hpp"
#include "sqlclient/connect_target.hpp"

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

[[noreturn]] void invalid_value(const char* switch_name) {
  report_fatal("Invalid value for command line switch '%s'.", switch_name);
}

bool equal(const char* first, const char* second) {
  return dbk_text_compare(first, second) == 0;
}

// Cuts "first,second" at commas, runs of commas and leading commas counting
// as one separator; tokens after the second are ignored.
void split_pair(const char* value, std::string& first, std::string& second) {
  const std::string text = value;
  if (text.find(',') == std::string::npos) print_usage_and_exit();
  std::string* parts[2] = {&first, &second};
  std::size_t found = 0;
  std::size_t pos = 0;
  while (found < 2) {
    pos = text.find_first_not_of(',', pos);
    if (pos == std::string::npos) break;
    const std::size_t end = text.find(',', pos);
    *parts[found++] = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end;
  }
  if (found < 2) print_usage_and_exit();
}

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
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  return text.size() > start && text.find_first_not_of("0123456789", start) == std::string::npos;
}

enum class Takes : std::uint8_t { value, nothing, optional_word };

struct SwitchRule;
using TakeValue = void (*)(const SwitchRule& rule, const char* value);

// One row per switch, in the order in which an argument is tested.
struct SwitchRule {
  const char* name;                   // as typed on the command line
  Takes takes;                        // whether a value follows
  bool RunSettings::*given;           // set when the switch is read
  std::int32_t RunSettings::*number;  // for the integer switches, else nullptr
  TakeValue take;                     // stores the value; nullptr for the flags
};

void take_number(const SwitchRule& rule, const char* value) {
  if (dbk_text_to_int32(value, &(run_settings.*rule.number)) != 0) invalid_value(rule.name);
}

void take_mode(const SwitchRule&, const char* value) {
  run_settings.mode = value;
}

void take_names(const SwitchRule& rule, const char* value) {
  split_pair(value, run_settings.tabname, run_settings.colname);
  to_lower_in_place(run_settings.tabname);
  to_lower_in_place(run_settings.colname);
  if (!is_plain_identifier(run_settings.tabname.c_str()) ||
      !is_plain_identifier(run_settings.colname.c_str()))
    invalid_value(rule.name);
  if (const char* reserved = reserved_table_name(run_settings.tabname.c_str())) {
    report_fatal("Table name %s is reserved for the database's catalogue (%s).",
                 run_settings.tabname.c_str(), reserved);
  }
}

// Data sets from old tools have their names in capitals: NC.SHP names the
// data set NC as nc.shp names nc.
void take_filename(const SwitchRule&, const char* value) {
  std::string& name = run_settings.filename;
  name = value;
  if (name.size() < 4) return;
  std::string suffix = name.substr(name.size() - 4);
  if (equal(to_lower_in_place(suffix).c_str(), ".shp")) name.resize(name.size() - 4);
}

void take_database(const SwitchRule& rule, const char* value) {
  run_settings.database = value;
  to_lower_in_place(run_settings.database);
  if (!is_plain_identifier(run_settings.database.c_str())) invalid_value(rule.name);
}

// A server URI may carry a password, which is wiped from the process list
// as that of -p is.
void take_server(const SwitchRule&, const char* value) {
  run_settings.server = value;
  char* argument = const_cast<char*>(value);  // argv's own bytes, which are writable
  for (const TextSpan& span : server_password_spans(run_settings.server))
    explicit_bzero(argument + span.begin, span.length);
}
void take_username(const SwitchRule&, const char* value) {
  run_settings.username = value;
}
// Other users read the argument vector from the process list: the password
// is wiped there as soon as it has been copied.
void take_password(const SwitchRule&, const char* value) {
  run_settings.password = value;
  char* argument = const_cast<char*>(value);  // argv's own bytes, which are writable
  explicit_bzero(argument, std::strlen(argument));
}

void take_log_directory(const SwitchRule&, const char* value) {
  run_settings.log_directory = value;
  run_settings.log_directory_given = true;
}

void take_dbspace(const SwitchRule& rule, const char* value) {
  run_settings.dbspace = value;
  if (!is_plain_identifier(value)) invalid_value(rule.name);
}

void take_sbspace_list(const SwitchRule& rule, const char* value) {
  run_settings.sbspace_list = value;
  if (!is_identifier_list(run_settings.sbspace_list)) invalid_value(rule.name);
}

void take_trace(const SwitchRule& rule, const char* value) {
  split_pair(value, run_settings.trace_file, run_settings.trace_level);
  if (run_settings.trace_file.find('\'') != std::string::npos ||
      !is_signed_digits(run_settings.trace_level))
    invalid_value(rule.name);
}

using RS = RunSettings;
constexpr SwitchRule kSwitchRules[] = {
    // switch, what follows it, its given flag, its integer field, how its value is stored
    {"-o", Takes::value, &RS::mode_given, nullptr, take_mode},
    {"-l", Takes::value, &RS::names_given, nullptr, take_names},
    {"-f", Takes::value, &RS::filename_given, nullptr, take_filename},
    {"-D", Takes::value, &RS::database_given, nullptr, take_database},
    {"-s", Takes::value, &RS::server_given, nullptr, take_server},
    {"-u", Takes::value, &RS::username_given, nullptr, take_username},
    {"-p", Takes::value, &RS::password_given, nullptr, take_password},
    {"-b", Takes::value, &RS::begin_row_given, &RS::begin_row, take_number},
    {"-e", Takes::value, &RS::end_row_given, &RS::end_row, take_number},
    {"-c", Takes::value, &RS::commit_interval_given, &RS::commit_interval, take_number},
    {"-srid", Takes::value, &RS::srid_given, &RS::srid, take_number},
    {"-log", Takes::optional_word, &RS::log_enabled, nullptr, take_log_directory},
    {"-ic", Takes::nothing, &RS::insert_cursor, nullptr, nullptr},
    {"-noidx", Takes::nothing, &RS::no_index, nullptr, nullptr},
    {"-in", Takes::value, &RS::dbspace_given, nullptr, take_dbspace},
    {"-put", Takes::value, &RS::sbspace_list_given, nullptr, take_sbspace_list},
    {"-ext", Takes::value, &RS::initial_extent_size_given, &RS::initial_extent_size, take_number},
    {"-next", Takes::value, &RS::next_extent_size_given, &RS::next_extent_size, take_number},
    {"-trc", Takes::value, &RS::trace_enabled, nullptr, take_trace},
};

// The switches a mode needs and those it refuses; unused places stay null.
struct ModeRule {
  const char* mode;
  bool RunSettings::*required[3];
  bool RunSettings::*refused[10];
};

constexpr ModeRule kModeRules[] = {
    {"create", {&RS::database_given, &RS::names_given, &RS::filename_given}, {}},
    {"init", {&RS::database_given, &RS::names_given, &RS::filename_given}, {}},
    {"append",
     {&RS::database_given, &RS::names_given, &RS::filename_given},
     {&RS::dbspace_given, &RS::sbspace_list_given, &RS::initial_extent_size_given,
      &RS::next_extent_size_given, &RS::no_index, &RS::srid_given}},
    {"sql",
     {&RS::names_given, &RS::filename_given},
     {&RS::database_given, &RS::server_given, &RS::username_given, &RS::password_given,
      &RS::begin_row_given, &RS::end_row_given, &RS::commit_interval_given, &RS::insert_cursor,
      &RS::no_index, &RS::srid_given}},
};

bool accepts(std::span<const char* const> accepted, const char* name) {
  if (accepted.empty()) return true;
  for (const char* candidate : accepted)
    if (equal(candidate, name)) return true;
  return false;
}

// Handles the argument at `index` and returns the index of the next one.
// Only the switches that `accepted` names count, every one when it is empty;
// any other argument ends the run with `usage`.
int read_switch(int argc, char** argv, int index, std::span<const char* const> accepted,
                const char* usage) {
  const bool value_follows = index + 1 < argc;
  for (const SwitchRule& rule : kSwitchRules) {
    if (rule.takes == Takes::value && !value_follows) continue;
    if (!equal(argv[index], rule.name) || !accepts(accepted, rule.name)) continue;
    if (run_settings.*rule.given) report_fatal("%s", usage);
    run_settings.*rule.given = true;
    const bool word_follows =
        rule.takes == Takes::value ||
        (rule.takes == Takes::optional_word && value_follows && argv[index + 1][0] != '-');
    // Kept before the value is taken, which wipes a password from argv.
    keep_switch(argv[index], word_follows ? argv[index + 1] : nullptr);
    if (!word_follows) return index + 1;
    rule.take(rule, argv[index + 1]);
    return index + 2;
  }
  report_fatal("%s", usage);
}

void apply_mode_rules() {
  if (!run_settings.mode_given) print_usage_and_exit();
  const ModeRule* found = nullptr;
  for (const ModeRule& rule : kModeRules)
    if (equal(run_settings.mode.c_str(), rule.mode)) found = &rule;
  if (found == nullptr) invalid_value("-o");
  for (bool RunSettings::*given : found->required)
    if (given != nullptr && !(run_settings.*given)) print_usage_and_exit();
  for (bool RunSettings::*given : found->refused)
    if (given != nullptr && run_settings.*given) print_usage_and_exit();
  if (run_settings.username_given != run_settings.password_given) print_usage_and_exit();
}

void check_row_range_and_sizes() {
  const RunSettings& s = run_settings;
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
  for (const auto& p : positives)
    if (p.given && p.value < 1) invalid_value(p.name);
}

}  // namespace

void print_usage_and_exit() {
  report_fatal("%s", kUsageText);
}

void print_version_and_exit() {
  report_console(kBannerFormat, kProgramName, kVersionText);
  report_console("Built %s with %s", kBuildTimeText, kBuildEnvironmentText);
  std::exit(0);
}

void read_shared_switches(int argc, char** argv, std::span<const char* const> accepted,
                          const char* usage) {
  run_settings = RunSettings{};
  keep_program_name(argv[0]);
  for (int index = 1; index < argc;) index = read_switch(argc, argv, index, accepted, usage);
}

void parse_command_line(int argc, char** argv) {
  run_settings = RunSettings{};  // every flag starts false, whoever parsed before
  if (argc == 2 && equal(argv[1], "-V")) print_version_and_exit();
  keep_program_name(argv[0]);
  for (int index = 1; index < argc;) index = read_switch(argc, argv, index, {}, kUsageText);
  apply_mode_rules();
  check_row_range_and_sizes();
}
