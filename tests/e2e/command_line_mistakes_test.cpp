/*
 * Runs mapfeed and its two companion programs with faulty and with help-seeking command lines, and
 * checks the exit status and what reaches each output stream. The main test runs each faulty line
 * twice, through pipes and with stderr on a terminal, and uses the piped text as the expected tail
 * of the terminal text. The programs run inside a fresh temporary directory, so a refused command
 * line can also be shown to leave no file behind. The last test is the counterpart: an unusual
 * database name that is accepted and loads data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/pty_run.hpp"
#include "support/run_command.hpp"
#include "support/temp_dir.hpp"

namespace {

struct Mistake {
  const char* program;  // MAPFEED_BINARY or a companion's
  std::vector<std::string> arguments;
  std::string named;  // the line a terminal reads before the usage; "" for none
};

// Only stderr is a terminal here, so the two streams can be checked apart. It also pins that a
// terminal on stderr alone is enough to get the extra line.
const TerminalOptions kErrOnTerminal = {.out_is_terminal = false, .err_is_terminal = true};

// Labels a failing case in the trace output. Each argument is followed by a space, and an empty
// list gives an empty label.
std::string shown(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += argument + " ";
  return text;
}

}  // namespace

// Through a pipe the usage stands alone, as the scripts compare it (its
// text byte for byte is SqlMode.UsageTextByteForByte's); a terminal reads
// first which switch is wrong.
TEST(CommandLineMistakes, AreNamedAtATerminalOnly) {
  // Both bases hold what their mode requires, so whatever a case appends is its single mistake.
  const std::vector<std::string> sql = {"-o", "sql", "-l", "r,g", "-f", "x"};
  const std::vector<std::string> append = {"-o", "append", "-l", "r,g", "-f", "x", "-D", "gis"};
  // The base list is taken by value, so extending it for one case leaves it unchanged for the
  // next.
  auto with = [](std::vector<std::string> all, const std::vector<std::string>& more) {
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // Some rows fix which complaint wins. In append mode a bare -srid is reported as lacking its
  // value, while -srid 4326 is reported as not allowed. A table name with a trailing comma counts
  // as a missing column name. The switch holding an escape byte must come back as the visible
  // characters \x1B, so that the terminal does not act on it. With no arguments at all there is
  // nothing to name, and the usage stands alone.
  const Mistake mistakes[] = {
      {MAPFEED_BINARY,
       {"-o", "create", "-l", "roads", "-f", "x", "-D", "gis"},
       "-l needs a table name and a column name: -l <tabname,colname>"},
      {MAPFEED_BINARY,
       {"-o", "create", "-l", "roads,", "-f", "x", "-D", "gis"},
       "-l needs a table name and a column name: -l <tabname,colname>"},
      {MAPFEED_BINARY, with(sql, {"-trc", "t"}),
       "-trc needs a file name and a level: -trc <file,level>"},
      {MAPFEED_BINARY,
       {"-o", "create", "-l", "roads,geom", "-f", "x"},
       "-D is required in create mode: -D <database>"},
      {MAPFEED_BINARY,
       {"-o", "sql", "-f", "x"},
       "-l is required in sql mode: -l <tabname,colname>"},
      {MAPFEED_BINARY,
       {"-l", "r,g", "-f", "x"},
       "-o is required: -o { create | init | append | sql }"},
      {MAPFEED_BINARY, with(sql, {"-f", "x"}), "-f is given twice: each switch is given once"},
      {MAPFEED_BINARY, with(sql, {"-log", "-log"}),
       "-log is given twice: each switch is given once"},
      {MAPFEED_BINARY, with(sql, {"--layer", "roads"}), "unknown switch --layer"},
      {MAPFEED_BINARY, with(sql, {"--la\x1b[31myer"}), "unknown switch --la\\x1B[31myer"},
      {MAPFEED_BINARY, with(sql, {"stray"}),
       "unexpected argument stray: each value follows its switch"},
      {MAPFEED_BINARY, with(sql, {"-f"}), "-f needs a file name: -f <filename>"},
      {MAPFEED_BINARY, with(append, {"-srid"}), "-srid needs a number or prj: -srid <srid>"},
      {MAPFEED_BINARY, with(append, {"-srid", "4326"}),
       "-srid is not allowed in append mode: the table's SRID is used"},
      {MAPFEED_BINARY, with(append, {"-in", "ts"}),
       "-in is not allowed in append mode: the table exists already"},
      {MAPFEED_BINARY, with(append, {"-noidx"}),
       "-noidx is not allowed in append mode: an append builds no index"},
      {MAPFEED_BINARY, with(sql, {"-srid", "4326"}),
       "-srid is not allowed in sql mode: the statements are shown for SRID 0"},
      {MAPFEED_BINARY, with(sql, {"-D", "gis"}),
       "-D is not allowed in sql mode: sql mode touches no database"},
      {MAPFEED_BINARY, with(append, {"-u", "me"}),
       "-u and -p go together: -u <username> -p <password>"},
      {MAPFEED_BINARY, {"-V", "-o", "sql"}, "-V stands alone: mapfeed -V"},
      {MAPFEED_BINARY, {}, ""},
      {MAPFEED_SRS_BINARY, {"-f", "x"}, "-D is required: -D <database>"},
      {MAPFEED_SRS_BINARY, {"-f", "x", "-D", "gis", "-o", "create"}, "unknown switch -o"},
      {MAPFEED_SRS_BINARY, {"-D", "gis", "-f"}, "-f needs a file name: -f <filename>"},
      {MAPFEED_INDEX_BINARY,
       {"-l", "roads", "-D", "gis"},
       "-l needs a table name and a column name: -l <tabname,colname>"},
  };
  TempDir dir;
  for (const Mistake& mistake : mistakes) {
    SCOPED_TRACE(shown(mistake.arguments));
    // The piped run comes first because its stderr is part of what the terminal run is compared
    // with.
    const CommandResult piped = run_command(mistake.program, mistake.arguments, dir.path.string());
    EXPECT_EQ(piped.exit_code, 1);
    EXPECT_EQ(piped.out, "");
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(piped.err.rfind("\nUsage:\n", 0), 0u) << piped.err;
    const CommandResult seen =
        run_in_terminal(mistake.program, mistake.arguments, dir.path.string(), kErrOnTerminal);
    EXPECT_EQ(seen.exit_code, 1);
    EXPECT_EQ(seen.out, "");
    // The named line gets a newline on both sides and the usage begins with one of its own, which
    // leaves a blank line between them. When nothing is named, the two outputs must be identical.
    EXPECT_EQ(seen.err, (mistake.named.empty() ? "" : "\n" + mistake.named + "\n") + piped.err);
  }
  // All the runs share one directory, so a file written by any of them would show up here.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

// The piped run gets only the general message. The terminal run gets the same message plus a hint
// on how to split a path into -D and -s.
TEST(CommandLineMistakes, APathForTheDatabaseNamesTheServerForm) {
  TempDir dir;
  const std::vector<std::string> arguments = {"-o", "create", "-l", "r,g",
                                              "-f", "x",      "-D", "maps/gis.gpkg"};
  const std::string message = "\nInvalid value for command line switch '-D'.\n";
  EXPECT_EQ(run_mapfeed(arguments, dir.path.string()).err, message);
  // Without the options argument both streams arrive together, which is why the error text is
  // looked for in out.
  const CommandResult seen = run_in_terminal(MAPFEED_BINARY, arguments, dir.path.string());
  EXPECT_EQ(seen.exit_code, 1);
  EXPECT_EQ(seen.out, message +
                          "-D names the database, not its file: DIR/NAME.gpkg is "
                          "-D NAME -s gpkg:DIR\n");
}

// The switches -log and -trc stand ahead of the bad -s value. If a log or trace were opened before
// that value is checked, the directory would not be empty at the end.
TEST(CommandLineMistakes, AKeywordListForTheServerIsRefusedBeforeAnythingShowsIt) {
  TempDir dir;
  const CommandResult result =
      run_mapfeed({"-log", "-trc", "trace.txt,9", "-o", "create", "-l", "r,g", "-f", "x", "-D",
                   "gis", "-s", "host=127.0.0.1 password=Hunter2-Secret"},
                  dir.path.string());
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.rfind("\nInvalid value for command line switch '-s'.\n-s takes ", 0), 0u);
  // The message may explain what -s takes, but it must not repeat the value, since that can hold a
  // password.
  EXPECT_EQ(result.err.find("Hunter2"), std::string::npos) << result.err;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

// Wherever the answer stands, also after a switch without its value.
TEST(CommandLineMistakes, HelpAndVersionAnswerWithStatusZero) {
  const struct {
    const char* program;
    std::vector<std::string> before;
    const char* help_start;
    std::vector<const char*> switches;  // each has a line in the help
  } programs[] = {
      {MAPFEED_BINARY,
       {"-o", "create"},
       "\nUsage:\n\nmapfeed -o { create | init }",
       {"-o",   "-l",    "-f",    "-D",   "-s",        "-u",     "-p",    "-b",
        "-e",   "-c",    "-srid", "-log", "-ic",       "-noidx", "-in",   "-put",
        "-ext", "-next", "-trc",  "-V",   "--version", "-h",     "--help"}},
      {MAPFEED_SRS_BINARY,
       {"-D", "gis"},
       "\nUsage:\n\nmapfeed-srs -f <filename>",
       {"-f", "-D", "-s", "-u", "-p", "-srid", "--version", "-h, --help"}},
      {MAPFEED_INDEX_BINARY,
       {"-D", "gis"},
       "\nUsage:\n\nmapfeed-index -l <tabname,colname>",
       {"-l", "-D", "-s", "-u", "-p", "--version", "-h, --help"}},
  };
  TempDir dir;
  // The output of mapfeed -V is the reference: --version must print exactly this in all three
  // programs.
  const CommandResult banner = run_mapfeed({"-V"}, dir.path.string());
  for (const auto& program : programs) {
    for (const char* answer : {"--help", "-h", "--version"}) {
      std::vector<std::string> arguments = program.before;
      // The closing -f has no value, which would be a mistake by itself, and the arguments before
      // it are incomplete too. The answer has to win over both.
      arguments.insert(arguments.end(), {answer, "-f"});
      SCOPED_TRACE(std::string(program.program) + " " + shown(arguments));
      const CommandResult result = run_command(program.program, arguments, dir.path.string());
      EXPECT_EQ(result.exit_code, 0);
      EXPECT_EQ(result.err, "");
      if (std::string(answer) == "--version") {
        EXPECT_EQ(result.out, banner.out);
        continue;
      }
      EXPECT_EQ(result.out.rfind(program.help_start, 0), 0u) << result.out;
      // The line start, the indent and the space behind the name are part of the search, so the
      // entry for -log cannot pass for the one for -l.
      for (const char* name : program.switches)
        EXPECT_NE(result.out.find(std::string("\n  ") + name + " "), std::string::npos) << name;
    }
  }
}

// A bare file name is accepted where a path is refused. Gis.GPKG loses its extension and its
// capitals and becomes the database gis, so the file is gis.gpkg and the extension is not added
// twice.
TEST(CommandLineMistakes, TheDatabaseMayBeNamedAsItsGeoPackageFile) {
  TempDir dir;
  const CommandResult result =
      run_mapfeed({"-o", "create", "-l", "counties,geom", "-f", MAPFEED_SOURCE_DIR "/data/nc", "-D",
                   "Gis.GPKG", "-srid", "4267"},
                  dir.path.string());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("\nInserted 100 row(s).\n"), std::string::npos) << result.out;
  EXPECT_TRUE(std::filesystem::exists(dir.file("gis.gpkg")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("gis.gpkg.gpkg")));
}
