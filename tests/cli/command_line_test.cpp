/*
 * Checks parse_command_line from both sides: the message that a wrong command line ends with, and
 * the settings that a right one leaves in the global run_settings. The helper parse resets those
 * settings, runs the parser with its fatal exit captured, and reduces a usage text to one short
 * word, so that tables of cases can be compared by string. Exit statuses cannot be seen that way,
 * so the last test lets the process really end.
 */
#include "cli/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_settings.hpp"
#include "support/fatal_capture.hpp"

namespace {

const char* const kUsage = "usage";  // stands for the usage text in the tables

// Parses `arguments` (without the program name) from fresh settings and
// returns the fatal message, kUsage for the usage text, or "" on success.
std::string parse(std::vector<std::string> arguments) {
  // Parsing fills a global, so without this reset a switch from one case would still count as
  // given in the next.
  run_settings = RunSettings{};
  arguments.insert(arguments.begin(), "mapfeed");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // The closing null pointer mirrors the argv that main gets. It is not an argument, hence the
  // count of size() - 1 below.
  argv.push_back(nullptr);
  const std::string message =
      fatal_message_of([&] { parse_command_line(static_cast<int>(argv.size() - 1), argv.data()); });
  // At a terminal the usage follows the line that names the mistake.
  const std::size_t usage = message.find("Usage:\n");
  // The usage counts when it opens the message or follows a blank line. The test for npos has to
  // come first: compare would throw on a position past the end.
  const bool is_usage =
      usage == 0 || (usage != std::string::npos && message.compare(usage - 2, 2, "\n\n") == 0);
  return is_usage ? kUsage : message;
}

// The wording that all refused values share, so the tables need only name the switch.
std::string invalid(const char* switch_name) {
  return std::string("Invalid value for command line switch '") + switch_name + "'.";
}

// A command line and the result expected from parse: the usage marker or the whole message.
struct RefusedCase {
  std::vector<std::string> arguments;
  std::string message;
};

}  // namespace

TEST(CommandLine, RefusesGrammarModeAndValueErrors) {
  // A complete, valid command line for the sql mode. Whatever a case adds to it is therefore the
  // cause of the refusal.
  const std::vector<std::string> sql = {"-o", "sql", "-l", "r,g", "-f", "x"};
  // Works on a copy, so additions do not pile up from case to case.
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = sql;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // The results also fix the order of the checks. In "-o -l roads,geom", -o takes -l as its value
  // and the names are left over as a stray word: an error of form. Without the names the form
  // holds, and -o is refused for its value before the missing -l is noticed. Likewise "-c abc" is
  // named before the sql mode objects to -D. Rows 0 and -1 are first compared with each other,
  // though -b 0 alone is an invalid value, and -e is checked before -c.
  const RefusedCase cases[] = {
      {{}, kUsage},
      {{"-V", "-o"}, kUsage},
      {{"-o", "sql", "-V"}, kUsage},
      {with({"-l", "r,g"}), kUsage},
      {with({"-log", "-log"}), kUsage},
      {with({"-in"}), kUsage},
      {with({"stray"}), kUsage},
      {{"-o", "-l", "roads,geom", "-f", "x", "-D", "db"}, kUsage},
      {{"-o", "-l", "-f", "x", "-D", "db"}, invalid("-o")},
      {{"-o", "SQL", "-l", "r,g", "-f", "x"}, invalid("-o")},
      {{"-o", "sql", "-l", "roads", "-f", "x"}, kUsage},
      {{"-o", "sql", "-l", "roads,", "-f", "x"}, kUsage},
      {{"-o", "sql", "-l", ",,", "-f", "x"}, kUsage},
      {{"-o", "sql", "-l", "9roads,geom", "-f", "x"}, invalid("-l")},
      {{"-o", "sql", "-l", "roads,geo-m", "-f", "x"}, invalid("-l")},
      {{"-o", "create", "-l", "r,g", "-f", "x", "-D", "my db"}, invalid("-D")},
      {with({"-in", "1dbs"}), invalid("-in")},
      {with({"-put", "a,,b"}), invalid("-put")},
      {with({"-put", "a, b"}), invalid("-put")},
      {with({"-put", "a,"}), invalid("-put")},
      {with({"-trc", "it's,1"}), invalid("-trc")},
      {with({"-trc", "trace,1x"}), invalid("-trc")},
      {with({"-trc", "trace,-"}), invalid("-trc")},
      {with({"-trc", "trace"}), kUsage},
      {with({"-ext", "abc"}), invalid("-ext")},
      {with({"-ext", "2147483648"}), invalid("-ext")},
      {with({"-ext", "0"}), invalid("-ext")},
      {with({"-next", "-1"}), invalid("-next")},
      {{"-o", "sql", "-l", "r,g", "-f", "x", "-c", "abc", "-D", "db"}, invalid("-c")},
      {{"-l", "r,g", "-f", "x"}, kUsage},
      {{"-o", "sql", "-f", "x"}, kUsage},
      {{"-o", "sql", "-l", "r,g"}, kUsage},
      {with({"-srid", "4"}), kUsage},
      {with({"-V"}), kUsage},
      {{"-o", "create", "-l", "r,g", "-f", "x", "-D", "data/gis.gpkg"}, invalid("-D")},
      {{"-o", "create", "-l", "r,g", "-f", "x", "-D", ".gpkg"}, invalid("-D")},
      {with({"-D", "db"}), kUsage},
      {with({"-s", "srv"}), kUsage},
      {with({"-ic"}), kUsage},
      {{"-o", "create", "-l", "r,g", "-f", "x"}, kUsage},
      {{"-o", "init", "-l", "r,g", "-D", "db"}, kUsage},
      {{"-o", "append", "-l", "r,g", "-f", "x", "-D", "db", "-in", "dbs1"}, kUsage},
      {{"-o", "append", "-l", "r,g", "-f", "x", "-D", "db", "-noidx"}, kUsage},
      {{"-o", "create", "-l", "r,g", "-f", "x", "-D", "db", "-u", "me"}, kUsage},
      {{"-o", "create", "-l", "r,g", "-f", "x", "-D", "db", "-p", "pw"}, kUsage},
      {{"-o", "create", "-l", "r,g", "-f", "x", "-D", "db", "-b", "5", "-e", "3"},
       "Begin row 5 is greater than end row 3."},
      {{"-o", "create", "-l", "r,g", "-f", "x", "-D", "db", "-b", "0", "-e", "-1"},
       "Begin row 0 is greater than end row -1."},
      {{"-o", "create", "-l", "r,g", "-f", "x", "-D", "db", "-b", "0"}, invalid("-b")},
      {{"-o", "create", "-l", "r,g", "-f", "x", "-D", "db", "-e", "0", "-c", "0"}, invalid("-e")},
      {{"-o", "create", "-l", "r,g", "-f", "x", "-D", "db", "-c", "0"}, invalid("-c")},
      {{"-o", "create", "-l", "r,g", "-f", "x", "-D", "db", "-srid", "x"}, invalid("-srid")},
  };
  for (const RefusedCase& c : cases) {
    std::string shown;
    // The cases have no names, so a failure is identified by its joined arguments.
    for (const std::string& a : c.arguments) shown += a + " ";
    SCOPED_TRACE(shown);
    EXPECT_EQ(parse(c.arguments), c.message);
  }
}

TEST(CommandLine, StoresValuesInTheirForms) {
  // A failed parse stops the test here, since the settings below would mean nothing. The -l value
  // shows that empty parts are skipped, the first two names are taken and a third is ignored:
  // ",Roads,,Geom,x" gives roads and geom.
  ASSERT_EQ(parse({"-o",    "create",
                   "-l",    ",Roads,,Geom,x",
                   "-f",    "data/roads.shp.shp",
                   "-D",    "GisDB",
                   "-s",    "Srv",
                   "-u",    "Me",
                   "-p",    "Secret",
                   "-b",    "2",
                   "-e",    "9",
                   "-c",    "500",
                   "-srid", "-4",
                   "-in",   "dbs1",
                   "-put",  "sb1,sb2",
                   "-ext",  "64",
                   "-next", "32",
                   "-ic",   "-noidx",
                   "-trc",  "/tmp/t,-3",
                   "-log",  "logs"}),
            "");
  // A reference to the global, not a copy: after the next parse it would show that parse's values.
  const RunSettings& s = run_settings;
  EXPECT_EQ(s.mode, "create");
  EXPECT_EQ(s.tabname, "roads");
  EXPECT_EQ(s.colname, "geom");
  // One .shp is cut from roads.shp.shp and the other stays.
  EXPECT_EQ(s.filename, "data/roads.shp");
  // The database name is put in lower case like the table and column; server, user and password
  // keep their capitals.
  EXPECT_EQ(s.database, "gisdb");
  EXPECT_EQ(s.server, "Srv");
  EXPECT_EQ(s.username, "Me");
  EXPECT_EQ(s.password, "Secret");
  EXPECT_EQ(s.begin_row, 2);
  EXPECT_EQ(s.end_row, 9);
  EXPECT_EQ(s.commit_interval, 500);
  EXPECT_EQ(s.srid, -4);
  EXPECT_EQ(s.dbspace, "dbs1");
  EXPECT_EQ(s.sbspace_list, "sb1,sb2");
  EXPECT_EQ(s.initial_extent_size, 64);
  EXPECT_EQ(s.next_extent_size, 32);
  EXPECT_TRUE(s.insert_cursor && s.no_index && s.trace_enabled && s.log_enabled);
  // The -trc value is split at its comma, and the level stays text, sign included.
  EXPECT_EQ(s.trace_file, "/tmp/t");
  EXPECT_EQ(s.trace_level, "-3");
  EXPECT_EQ(s.log_directory, "logs");

  // A minimal command line shows the defaults: a commit every 1000 rows, SRID 0 and no log.
  ASSERT_EQ(parse({"-o", "sql", "-l", "r,g", "-f", "roads"}), "");
  EXPECT_EQ(run_settings.commit_interval, 1000);
  EXPECT_EQ(run_settings.srid, 0);
  EXPECT_FALSE(run_settings.log_enabled);
}

TEST(CommandLine, CutsTheShapeSuffixOnce) {
  // The suffix matches in any case, but the rest keeps its own: roads.SHP.shp loses only the last
  // part. A name without the dot, such as shp, is left whole.
  const struct {
    const char* typed;
    const char* base;
  } cases[] = {{"roads.shp", "roads"},
               {"roads", "roads"},
               {"roads.shp.shp", "roads.shp"},
               {".shp", ""},
               {"shp", "shp"},
               {"ROADS.SHP", "ROADS"},
               {"roads.Shp", "roads"},
               {"roads.SHP.shp", "roads.SHP"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(parse({"-o", "sql", "-l", "r,g", "-f", c.typed}), "");
    EXPECT_EQ(run_settings.filename, c.base);
  }
}

TEST(CommandLine, CutsTheGeoPackageSuffixOnce) {
  // Here the whole name also goes to lower case, so GIS.GPKG and gis name the same database.
  const struct {
    const char* typed;
    const char* database;
  } cases[] = {{"gis.gpkg", "gis"}, {"GIS.GPKG", "gis"}, {"gis", "gis"}, {"Gis.Gpkg", "gis"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(parse({"-o", "create", "-l", "r,g", "-f", "x", "-D", c.typed}), "");
    EXPECT_EQ(run_settings.database, c.database);
  }
  // One cut leaves gis.gpkg, and the dot makes that an invalid database name.
  EXPECT_EQ(parse({"-o", "create", "-l", "r,g", "-f", "x", "-D", "gis.gpkg.gpkg"}), invalid("-D"));
}

// A keyword list would reach libpq as one host name and be echoed whole,
// password and all; the URI's settings and a GeoPackage directory's name may
// hold what a list holds.
TEST(CommandLine, TakesTheServerFormsButNoKeywordList) {
  const std::string refused =
      invalid("-s") +
      "\n-s takes host, host:port, [address]:port, a socket directory or a postgresql:// URI "
      "(its settings after \"?\"), not key=value settings";
  // An equals sign or a blank is what marks a keyword list. Both are allowed after gpkg:, and an
  // equals sign in the settings of a URI, but a blank in a URI is refused: "password=secret" after
  // it would be a keyword setting.
  const struct {
    const char* server;
    bool taken;
  } cases[] = {
      {"db.example:5432", true},
      {"/var/run/postgresql", true},
      {"gpkg:my maps", true},
      {"gpkg:a=b", true},
      {"postgresql://me@db/?sslmode=require&password=secret", true},
      {"host=db password=secret", false},
      {"host=db", false},
      {"db password", false},
      {"db\tsecret", false},
      {"postgresql://db/ password=secret", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    const std::string message =
        parse({"-o", "create", "-l", "r,g", "-f", "x", "-D", "db", "-s", c.server});
    EXPECT_EQ(message, c.taken ? "" : refused);
    if (c.taken) {
      // The server is kept exactly as typed, in contrast to the database name.
      EXPECT_EQ(run_settings.server, c.server);
    }
  }
}

TEST(CommandLine, LogTakesAWordThatIsNoSwitch) {
  // The word after -log is -o, a switch, so logging is on without a directory and -o is still read
  // as the mode.
  ASSERT_EQ(parse({"-log", "-o", "sql", "-l", "r,g", "-f", "x"}), "");
  EXPECT_TRUE(run_settings.log_enabled);
  EXPECT_FALSE(run_settings.log_directory_given);
  ASSERT_EQ(parse({"-o", "sql", "-l", "r,g", "-f", "x", "-log", "logs"}), "");
  EXPECT_EQ(run_settings.log_directory, "logs");
  // These two switches depend on the mode: -ic passes with append and -noidx with create, while
  // the table of refusals has -ic with sql and -noidx with append.
  ASSERT_EQ(parse({"-o", "append", "-l", "r,g", "-f", "x", "-D", "db", "-ic"}), "");
  ASSERT_EQ(parse({"-o", "create", "-l", "r,g", "-f", "x", "-D", "db", "-noidx"}), "");
}

namespace {

// Unlike parse, this captures nothing, so the parser's exit ends the process. The caller passes
// the program name as the first argument.
void parse_in_place(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  parse_command_line(static_cast<int>(argv.size() - 1), argv.data());
}

}  // namespace

// EXPECT_EXIT runs each statement in a child process, so the test program outlives the exit. No
// arguments at all is an error with status 1; a lone -V is a valid request and ends with 0.
TEST(CommandLine, EndsWithUsageOrBannerStatus) {
  EXPECT_EXIT(parse_in_place({"mapfeed"}), testing::ExitedWithCode(1), "Usage:");
  EXPECT_EXIT(parse_in_place({"mapfeed", "-V"}), testing::ExitedWithCode(0), "");
}
