/*
 * Reads and checks the command line of the index builder. The shared switch reader fills
 * run_settings from the switches listed here, and the checks that follow look only at its "given"
 * flags. The usage and description texts are written out separately from the switch list, so a
 * change to one has to be carried to the others by hand.
 */
#include "index/index_command_line.hpp"

#include "cli/command_line.hpp"
#include "cli/run_settings.hpp"

namespace {

constexpr const char* kIndexUsageText =
    "Usage:\n"
    "\n"
    "mapfeed-index -l <tabname,colname> -D <database> [ -s <server> ]\n"
    "              [ -u <username> -p <password> ]\n"
    "\n"
    "mapfeed-index --help";

constexpr const char* kIndexDescription =
    "Builds what mapfeed -o create builds after the rows of a table and the table does not\n"
    "have yet: the unique B-tree index and the primary key on se_row_id, the R-tree index\n"
    "on <colname>; then updates the table's statistics. It finishes a load that stopped\n"
    "before its indexes, once appends have loaded the rest of its rows.\n"
    "\n"
    "Switches:\n"
    "  -l <tabname,colname>  the table and its spatial column, as mapfeed's -l\n"
    "  -D <database>         the database, as mapfeed's -D (gis.gpkg is gis)\n"
    "  -s <server>           the server, as mapfeed's -s\n"
    "  -u <username>         the user to connect as, with -p\n"
    "  -p <password>         the user's password\n"
    "  --version             print the version banner and end\n"
    "  -h, --help            print this text and end";

constexpr const char* kIndexSwitches[] = {"-l", "-D", "-s", "-u", "-p"};

}  // namespace

void parse_index_command_line(int argc, char** argv) {
  read_shared_switches(argc, argv, kIndexSwitches, kIndexUsageText, kIndexDescription);
  const RunSettings& s = run_settings;
  // Runs after the read, which sets the flags; with both -l and -D missing, the refusal names -l.
  if (!s.names_given) {
    refuse_command_line(kIndexUsageText, "-l is required: -l <tabname,colname>");
  }
  if (!s.database_given) refuse_command_line(kIndexUsageText, "-D is required: -D <database>");
  // Unequal flags mean one of the pair came alone: -u without -p is refused, while neither or both
  // pass.
  if (s.username_given != s.password_given) refuse_unpaired_user(kIndexUsageText);
}
