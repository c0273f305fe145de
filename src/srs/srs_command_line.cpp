/*
 * Checks the command line in two steps: a lone --help is answered and ends the process, and
 * anything else goes through the switch reader shared with mapfeed. What that reader stores in
 * run_settings is then tested for the required switches.
 */
#include "srs/srs_command_line.hpp"

#include <cstdio>
#include <cstdlib>

#include "base/messages.hpp"
#include "base/text_helpers.hpp"
#include "cli/command_line.hpp"
#include "cli/run_settings.hpp"

namespace {

constexpr const char* kSrsUsageText =
    "Usage:\n"
    "\n"
    "mapfeed-srs -f <filename> -D <database> [ -s <server> ] [ -u <username> -p <password> ]\n"
    "            [ -srid <srid> ]\n"
    "\n"
    "mapfeed-srs --help";

constexpr const char* kSrsDescription =
    "Registers the coordinate system of <filename>.prj in the database's spatial_references\n"
    "table, so that mapfeed can load the data set, and prints the -srid to load it with.\n"
    "\n"
    "The SRID is the EPSG code that PROJ identifies the .prj as, or <srid> when given.\n"
    "A row already there for the SRID is kept: when it describes the same coordinate system\n"
    "nothing changes; when it describes another one the command refuses.\n"
    "\n"
    "-D, -s, -u and -p choose the database and engine as they do for mapfeed.";

// Keep this list in step with the usage text, which names the same six switches.
constexpr const char* kSrsSwitches[] = {"-f", "-D", "-s", "-u", "-p", "-srid"};

}  // namespace

void parse_srs_command_line(int argc, char** argv) {
  // Tested before the switches are read, as --help is not among them.
  if (argc == 2 && dbk_text_compare(argv[1], "--help") == 0) {
    report_console("%s\n\n%s", kSrsUsageText, kSrsDescription);
    std::exit(0);
  }
  read_shared_switches(argc, argv, kSrsSwitches, kSrsUsageText);
  const RunSettings& s = run_settings;
  // The inequality is true when exactly one of the two is given: -u without -p is refused, while
  // both or neither pass.
  if (!s.filename_given || !s.database_given || s.username_given != s.password_given)
    report_fatal("%s", kSrsUsageText);
}
