/*
 * Reads the command line into the shared run_settings, then checks what this command needs beyond
 * the form of its switches. The reading is left to read_shared_switches, which gets this command's
 * own switch list, usage and description. The checks look only at the "given" flags, so they must
 * come after it.
 */
#include "srs/srs_command_line.hpp"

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
    "(mapfeed -srid prj registers it in the same way as it loads.)\n"
    "\n"
    "The SRID is <srid> when given, else the EPSG code that PROJ identifies the .prj as;\n"
    "when PROJ is not sure, or another system holds that code, the lowest free SRID of\n"
    "the private range 990001 to 998999. A row already there for the SRID is kept: when\n"
    "it describes the same coordinate system nothing changes; when it describes another\n"
    "one the command refuses.\n"
    "\n"
    "Switches:\n"
    "  -f <filename>     the data set; its <filename>.prj is registered\n"
    "  -D <database>     the database, as mapfeed's -D (gis.gpkg is gis)\n"
    "  -s <server>       the server, as mapfeed's -s\n"
    "  -u <username>     the user to connect as, with -p\n"
    "  -p <password>     the user's password\n"
    "  -srid <srid>      the SRID to register it under\n"
    "  --version         print the version banner and end\n"
    "  -h, --help        print this text and end";

// The switches this command takes from the shared reader. One added here also needs its line in
// the usage and description texts above, which are written by hand.
constexpr const char* kSrsSwitches[] = {"-f", "-D", "-s", "-u", "-p", "-srid"};

}  // namespace

void parse_srs_command_line(int argc, char** argv) {
  read_shared_switches(argc, argv, kSrsSwitches, kSrsUsageText, kSrsDescription);
  const RunSettings& s = run_settings;
  // With both switches missing, the complaint is about -f, as it is tested first.
  if (!s.filename_given) refuse_command_line(kSrsUsageText, "-f is required: -f <filename>");
  if (!s.database_given) refuse_command_line(kSrsUsageText, "-D is required: -D <database>");
  // A user and a password come together or not at all: -u alone makes the flags differ and is
  // refused, while neither passes.
  if (s.username_given != s.password_given) refuse_unpaired_user(kSrsUsageText);
}
