/*
 * Checks the echo of the given switches by running command lines through the real parser and
 * formatting what it stored in the global run_settings. The echo therefore shows stored forms, not
 * typed ones: Roads,Geom comes back as roads,geom.
 */
#include "cli/settings_echo.hpp"

#include <gtest/gtest.h>

#include "cli/command_line.hpp"
#include "cli/run_settings.hpp"

namespace {

// The command line must be a valid one, since a refusal would end the test process instead of
// returning.
std::string echo_of(std::vector<std::string> arguments) {
  run_settings = RunSettings{};
  arguments.insert(arguments.begin(), "mapfeed");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  parse_command_line(static_cast<int>(argv.size()), argv.data());
  TextBuffer buffer;
  format_settings_echo(buffer);
  return buffer.text;
}

}  // namespace

// Switch names end in the same column: eight spaces before -o, six before -log. The last line has
// no line break.
TEST(SettingsEcho, ShowsGivenSwitchesRightAligned) {
  EXPECT_EQ(echo_of({"-o", "create", "-l", "Roads,Geom", "-f", "data/roads.shp", "-D", "GisDB",
                     "-c", "500", "-log"}),
            "        -o create\n"
            "        -l roads,geom\n"
            "        -f data/roads\n"
            "        -D gisdb\n"
            "        -c 500\n"
            "      -log");
}

// The switches are given in another order than the echo's, so the order must come from the
// formatter. Eight asterisks for a two-letter password keep its length hidden too.
TEST(SettingsEcho, ShowsEverySwitchInItsOrderAndHidesThePassword) {
  const std::string echo = echo_of(
      {"-trc", "t,5", "-log", "logs", "-ic", "-noidx", "-srid", "7",   "-next", "2",   "-ext", "1",
       "-put", "a,b", "-in",  "dbs",  "-e",  "9",      "-b",    "3",   "-p",    "pw",  "-u",   "me",
       "-s",   "srv", "-D",   "db",   "-f",  "x",      "-l",    "r,g", "-o",    "init"});
  EXPECT_EQ(echo,
            "        -o init\n"
            "        -l r,g\n"
            "        -f x\n"
            "        -D db\n"
            "        -s srv\n"
            "        -u me\n"
            "        -p ********\n"
            "        -b 3\n"
            "        -e 9\n"
            "       -in dbs\n"
            "      -put a,b\n"
            "      -ext 1\n"
            "     -next 2\n"
            "       -ic\n"
            "    -noidx\n"
            "     -srid 7\n"
            "      -log logs\n"
            "      -trc t,5");
  EXPECT_EQ(echo.find("pw"), std::string::npos);
}
