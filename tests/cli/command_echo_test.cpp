/*
 * Checks the commands that the program prints for a user to paste into a shell. Each echo test
 * first parses a command line, then formats it again, with switches changed or removed, or for a
 * companion program. The quoting is checked both against fixed texts and by letting a real shell
 * read the words back.
 */
#include "cli/command_echo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/run_settings.hpp"
#include "support/run_command.hpp"

namespace {

// The argv pointers look into the by-value vector, which is gone when this returns, so the later
// format calls depend on what parsing kept.
void parse(const std::string& program, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), program);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  parse_command_line(static_cast<int>(argv.size()), argv.data());
}

struct QuotingCase {
  const char* name;
  std::string word;
  // The exact text expected, so needless quotes fail the test as well as missing ones.
  std::string quoted;
};

// Inside single quotes a shell takes every character literally except the single quote itself.
// That one is written by closing the quotes, adding an escaped quote and opening them again:
// o'neil becomes 'o'\''neil'. An empty word needs '' or it would vanish from the command.
const QuotingCase kQuotingCases[] = {
    {"plain", "data/roads", "data/roads"},
    {"switch", "-srid", "-srid"},
    {"pair", "roads,geom", "roads,geom"},
    {"uri", "postgresql://loader@db.example:5433/gis", "postgresql://loader@db.example:5433/gis"},
    {"empty", "", "''"},
    {"space", "my data/roads", "'my data/roads'"},
    {"single_quote", "o'neil", "'o'\\''neil'"},
    {"double_quote", "a\"b", "'a\"b'"},
    {"dollar", "$HOME/x", "'$HOME/x'"},
    {"backslash", "C:\\gis\\roads", "'C:\\gis\\roads'"},
    {"backquote", "`id`", "'`id`'"},
    {"glob", "*.shp", "'*.shp'"},
    {"tilde", "~/roads", "'~/roads'"},
    {"assignment", "a=b", "'a=b'"},
    {"semicolon", "x;rm", "'x;rm'"},
    {"newline", "a\nb", "'a\nb'"},
    {"non_ascii",
     "\xC3\x85R/st\xC3\xA4"
     "dte",
     "'\xC3\x85R/st\xC3\xA4"
     "dte'"},
    {"only_quotes", "''", "''\\'''\\'''"},
};

class ShellQuoting : public testing::TestWithParam<QuotingCase> {};

// A shell reads each quoted word back as the word itself.
TEST_P(ShellQuoting, QuotesOnlyWhereNeededAndTheShellReadsTheWordBack) {
  const QuotingCase& c = GetParam();
  EXPECT_EQ(shell_quoted(c.word), c.quoted);
  // The quoted word becomes part of the script, so the shell has to parse it. The %s format adds
  // no newline, which lets the output be compared with the word byte for byte.
  const CommandResult shell =
      run_command("/bin/sh", {"-c", "printf '%s' " + shell_quoted(c.word)}, ".");
  EXPECT_EQ(shell.exit_code, 0);
  EXPECT_EQ(shell.out, c.word);
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Words, ShellQuoting, testing::ValuesIn(kQuotingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandEcho, RepeatsTheSwitchesAsTypedWithTheChangesApplied) {
  parse("/opt/gis/bin/mapfeed", {"-o", "create", "-l", "Roads,Geom", "-f", "my data/roads.shp",
                                 "-D", "GIS", "-srid", "26917", "-noidx", "-log", "-ic"});
  // Roads,Geom and GIS keep their capitals although the settings hold them in lower case: the echo
  // repeats the typed words.
  EXPECT_EQ(format_command(),
            "/opt/gis/bin/mapfeed -o create -l Roads,Geom -f 'my data/roads.shp' -D GIS "
            "-srid 26917 -noidx -log -ic");
  // A switch already typed is changed where it stands, and a new one such as -b goes to the end. A
  // true third member removes the switch, along with its value if it has one: -srid takes 26917
  // with it.
  const SwitchChange resume[] = {
      {"-o", "append"}, {"-b", "2001"}, {"-srid", std::nullopt, true}, {"-noidx", {}, true}};
  EXPECT_EQ(format_command(resume),
            "/opt/gis/bin/mapfeed -o append -l Roads,Geom -f 'my data/roads.shp' -D GIS -log -ic "
            "-b 2001");
  const SwitchChange replace_begin[] = {{"-b", "7"}};
  parse("mapfeed", {"-o", "append", "-b", "3", "-l", "r,g", "-f", "x", "-D", "db", "-log", "logs"});
  EXPECT_EQ(format_command(replace_begin), "mapfeed -o append -b 7 -l r,g -f x -D db -log logs");
}

TEST(CommandEcho, CompanionSitsBesideTheProgramAndTakesOnlyTheSwitchesItKnows) {
  // The directory ./build/ must carry over to the companion's name.
  parse("./build/mapfeed",
        {"-o", "create", "-l", "r,g", "-f", "x", "-D", "db", "-srid", "4326", "-s", "localhost"});
  const char* const shared[] = {"-f", "-D", "-s", "-u", "-p"};
  const SwitchChange register_under[] = {{"-srid", "990001"}};
  EXPECT_EQ(format_companion_command("mapfeed-srs", shared),
            "./build/mapfeed-srs -f x -D db -s localhost");
  // A change is added even when its switch is not in the shared list; the typed -srid 4326 still
  // stays out.
  EXPECT_EQ(format_companion_command("mapfeed-srs", shared, register_under),
            "./build/mapfeed-srs -f x -D db -s localhost -srid 990001");
  // Typed without a directory, the program gives a bare companion name. The earlier -s localhost
  // must not linger after this new parse.
  parse("mapfeed", {"-o", "create", "-l", "r,g", "-f", "x", "-D", "db"});
  EXPECT_EQ(format_companion_command("mapfeed-srs", shared), "mapfeed-srs -f x -D db");
}

// The password comes from PGPASSWORD when the command is pasted; the echo
// holds it nowhere, also not where a server URI carried it.
TEST(CommandEcho, NeverHoldsAPassword) {
  // The password is removed from the user part and from the settings, with the separators fitted
  // to what remains: no "?" is left after the last setting goes. The key is compared after
  // percent-decoding, as %77 is "w". A remaining "?" is a glob character and brings the quotes.
  const struct {
    const char* server;
    const char* shown;
  } cases[] = {
      {"postgresql://loader:s3cret@db/gis", "postgresql://loader@db/gis"},
      {"postgresql://db/gis?password=s3cret", "postgresql://db/gis"},
      {"postgresql://db/gis?password=s3cret&sslmode=require",
       "'postgresql://db/gis?sslmode=require'"},
      {"postgres://db/gis?sslmode=require&password=s3cret", "'postgres://db/gis?sslmode=require'"},
      {"postgresql://u:s3cret@db/gis?pass%77ord=s3cret", "postgresql://u@db/gis"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    parse("mapfeed", {"-o", "create", "-l", "r,g", "-f", "x", "-D", "db", "-s", c.server, "-u",
                      "loader", "-p", "s3cret"});
    const std::string command = format_command();
    // The double quotes let the shell fill in PGPASSWORD without splitting its value at blanks.
    EXPECT_EQ(command, std::string("mapfeed -o create -l r,g -f x -D db -s ") + c.shown +
                           " -u loader -p \"$PGPASSWORD\"");
    EXPECT_EQ(command.find("s3cret"), std::string::npos);
  }
}

}  // namespace
