// The command-line parser, on any argument vector: the input's zero bytes
// separate the arguments.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/identifiers.hpp"
#include "cli/command_line.hpp"
#include "cli/run_settings.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> texts{"mapfeed"};
  if (size > 0) {
    texts.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == 0)
        texts.emplace_back();
      else
        texts.back().push_back(static_cast<char>(data[i]));
    }
  }
  // A lone -V prints the banner and ends the process on purpose, as -h,
  // --help and --version do anywhere.
  if (texts.size() == 2 && texts[1] == "-V") return 0;
  for (const std::string& text : texts)
    if (text == "-h" || text == "--help" || text == "--version") return 0;

  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  run_settings = RunSettings{};
  if (!run_to_fatal([&] { parse_command_line(static_cast<int>(texts.size()), argv.data()); }))
    return 0;

  // What the rest of the run relies on once the parser returns.
  const RunSettings& s = run_settings;
  if (s.mode != "create" && s.mode != "init" && s.mode != "append" && s.mode != "sql") std::abort();
  if (!is_plain_table_name(s.tabname.c_str()) || !is_plain_identifier(s.colname.c_str()))
    std::abort();
  if (s.database_given && !is_plain_identifier(s.database.c_str())) std::abort();
  if (s.begin_row_given && s.begin_row < 1) std::abort();
  if (s.end_row_given && s.end_row < 1) std::abort();
  if (s.begin_row_given && s.end_row_given && s.begin_row > s.end_row) std::abort();
  if (s.commit_interval < 1) std::abort();
  if (s.trace_enabled && s.trace_file.find('\'') != std::string::npos) std::abort();
  return 0;
}
