// After each stop and each error whose way on is known, the run prints the
// command that goes on, filled in with its own switches; pasted into a shell
// as printed, it loads the data set. And -srid prj, which takes the SRID from
// the data set's .prj. Both engines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/load_target.hpp"
#include "support/crs_texts.hpp"

namespace {

// A PROJCS with a name and nothing more, no base system and no projection. The cases that use it
// expect the run to say that PROJ cannot read it.
const char* const kUnreadable = "PROJCS[\"x\"]";

// The data set roads, three points, with `projection` as its .prj (none for
// nullptr).
void write_roads_with_prj(const E2eRun& run, const char* projection) {
  write_roads(run, 3);
  // nullptr and "" differ: nullptr leaves roads.prj unwritten, while "" makes an empty file, which
  // the run answers in words of its own.
  if (projection != nullptr) std::ofstream(run.dir.file("roads.prj")) << projection;
}

// The switches that name the target as a printed command shows them: the
// password left to PGPASSWORD.
std::string printed_target(const LoadTarget& target) {
  // Joins the switches with single spaces, so that -u me -p pw reads -u me -p "$PGPASSWORD".
  // Values other than the password go in unquoted, which must match the printed command character
  // for character.
  std::string text;
  for (std::size_t i = 0; i < target.arguments.size(); ++i) {
    // A password is known by the switch before it. The test i > 0 comes first, since i - 1 would
    // wrap round at the first argument.
    const bool password = i > 0 && target.arguments[i - 1] == "-p";
    text += (i == 0 ? "" : " ") + (password ? "\"$PGPASSWORD\"" : target.arguments[i]);
  }
  return text;
}

// The secret that printed_target leaves out, handed to the shell through its environment instead.
// Without a -p switch it is empty, and PGPASSWORD is then set to nothing.
std::string password_of(const LoadTarget& target) {
  for (std::size_t i = 1; i < target.arguments.size(); ++i)
    if (target.arguments[i - 1] == "-p") return target.arguments[i];
  return "";
}

// Fills the marks of a command of kStops. The test calls it both for the expected console text and
// for the line it hands to the shell, so what runs is exactly what was compared.
std::string expanded(std::string line, const LoadTarget& target) {
  const std::string srs = std::filesystem::path(MAPFEED_BINARY).parent_path() / "mapfeed-srs";
  for (const auto& [mark, text] : {std::pair<std::string, std::string>{"<mapfeed>", MAPFEED_BINARY},
                                   {"<srs>", srs},
                                   {"<target>", printed_target(target)}}) {
    // The search starts again at the front after each replacement, so a mark may occur more than
    // once; a replacement text that contained its own mark would keep this loop going for ever.
    for (std::size_t at = line.find(mark); at != std::string::npos; at = line.find(mark))
      line.replace(at, mark.size(), text);
  }
  return line;
}

// One stop: the state before it, the load that stops, the text that must end its output, and what
// the database holds once the printed commands have run.
struct StopCase {
  const char* name;
  const char* projection;  // the data set's .prj, nullptr for none
  bool table_first;        // roads made first under SRID 4326, from the data set without .prj
  const char* mode;
  std::vector<std::string> more;
  std::string sentence;               // what the way on says
  // Run in this order, each one having to succeed: the mv has to come before the load that relies
  // on the .prj being gone. When the list is empty nothing runs, and table and srid describe what
  // the earlier load left.
  std::vector<std::string> commands;  // then each command on its own line
  const char* table;                  // the table the last command loads
  const char* srid;                   // its SRID then
  // Takes the SRID that equals the EPSG code of the data set's system, so that the way on has to
  // offer a private one, 990001, instead.
  const char* under_30166 = nullptr;  // a system registered first under SRID 30166
};

// GoogleTest finds this overload by argument-dependent lookup and shows a failing case by its
// name.
void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.name;
}

// The plain create command, to which the cases append the -srid switch they expect. The marks stay
// in place until expanded() fills them, as the paths and the target are known only inside the
// test.
const std::string kRoads = "<mapfeed> -o create -l roads,geom -f roads <target>";
const std::string kNad27Held =
    "roads.prj describes the coordinate system of SRID 4267 (NAD27); load the data set under it:";
// Renames the file, so the load after it finds no roads.prj beside the shapefile and stops no more
// on its text.
const std::string kMoveAside = "mv roads.prj roads.prj.unused";
const std::string kUnreadableAside =
    "PROJ cannot read the coordinate system in roads.prj. To load the data set under SRID 0 "
    "without it, move it aside:";

// clang-format off
const StopCase kStops[] = {
    {"append_without_table", nullptr, false, "append", {},
     "To create the table and load the data set into it:", {kRoads}, "roads", "0"},
    {"append_without_table_with_prj", kNad27Text, false, "append", {},
     "To create the table and load the data set into it:", {kRoads + " -srid prj"}, "roads", "4267"},
    {"srid_not_found", nullptr, false, "create", {"-srid", "999"},
     "The data set has no coordinate system of its own; to load it under SRID 0:", {kRoads}, "roads", "0"},
    {"srid_not_found_prj_held", kNad27Text, false, "create", {"-srid", "999"},
     kNad27Held, {kRoads + " -srid 4267"}, "roads", "4267"},
    {"mismatch_another_srid_holds_it", kNad27Text, false, "create", {"-srid", "4326"},
     kNad27Held, {kRoads + " -srid 4267"}, "roads", "4267"},
    {"mismatch_no_row_holds_it", kJapanZone6Text, false, "create", {"-srid", "4326"},
     "roads.prj describes EPSG:30166 (Tokyo / Japan Plane Rectangular CS VI), which "
     "spatial_references does not hold; register it as SRID 30166, then load the data set under it:",
     {"<srs> -f roads <target>", kRoads + " -srid 30166"}, "roads", "30166"},
    {"mismatch_its_code_holds_another", kJapanZone6Text, false, "create", {"-srid", "4326"},
     "roads.prj describes Tokyo / Japan Plane Rectangular CS VI, whose EPSG code 30166 another "
     "system holds in spatial_references; register it as SRID 990001, then load the data set "
     "under it:", {"<srs> -f roads <target>", kRoads + " -srid 990001"}, "roads", "990001",
     kLocalGridText},
    {"mismatch_proj_unsure", kLocalGridText, false, "create", {"-srid", "4326"},
     "roads.prj describes Site_Grid, which PROJ finds among the EPSG systems with no certainty; "
     "register it as SRID 990001, then load the data set under it:",
     {"<srs> -f roads <target>", kRoads + " -srid 990001"}, "roads", "990001"},
    {"mismatch_empty_prj", "", false, "create", {},
     "roads.prj is empty: it names no coordinate system. -srid prj loads the data set without it, "
     "under SRID 0:", {kRoads + " -srid prj"}, "roads", "0"},
    {"mismatch_empty_prj_under_srid", "", false, "create", {"-srid", "4326"},
     "roads.prj is empty: it names no coordinate system. To load the data set under SRID 4326 "
     "without it, move it aside:", {kMoveAside, kRoads + " -srid 4326"}, "roads", "4326"},
    {"mismatch_unreadable_prj", kUnreadable, false, "create", {},
     kUnreadableAside, {kMoveAside, kRoads}, "roads", "0"},
    {"srid_prj_unreadable", kUnreadable, false, "create", {"-srid", "prj"},
     kUnreadableAside, {kMoveAside, kRoads + " -srid prj"}, "roads", "0"},
    {"table_exists", nullptr, true, "create", {},
     "Table roads exists: -o init replaces it, -o append adds the rows to it:",
     {"<mapfeed> -o init -l roads,geom -f roads <target>",
      "<mapfeed> -o append -l roads,geom -f roads <target>"}, "roads", "0"},
    {"begin_beyond_the_end", nullptr, false, "create", {"-b", "4"},
     "The data set has 3 records; to load the data set whole:", {kRoads}, "roads", "0"},
    {"append_begin_beyond_the_end", nullptr, true, "append", {"-b", "4"},
     "The data set has 3 records, all before row 4: this append has nothing to add.", {}, "roads", "4326"},
    {"append_mismatch", kNad27Text, true, "append", {},
     "The table holds SRID 4326, and roads.prj describes the coordinate system of SRID 4267 "
     "(NAD27); load the data set into a table of its own:",
     {"<mapfeed> -o create -l roads_4267,geom -f roads <target> -srid 4267"}, "roads_4267", "4267"},
};
// clang-format on

class NextCommand : public testing::TestWithParam<std::tuple<StopCase, Engine>> {};

// Prepares the database, provokes the stop, checks that the output ends with the expected way on,
// runs the commands it names, and then asks the database which SRID the table got and whether it
// has rows.
TEST_P(NextCommand, RunAsPrintedLoadsTheDataSet) {
  const auto& [c, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  E2eRun run;
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  if (c.table_first) {
    // Written without a .prj, so that this load under 4326 meets no conflicting system. The case's
    // own .prj is added only afterwards, which is how append_mismatch gets a table of SRID 4326
    // beside a .prj of SRID 4267.
    write_roads(run, 3);
    ASSERT_EQ(load(run, target, "create", {"-srid", "4326"}).exit_code, 0);
  }
  if (c.under_30166 != nullptr) {
    // This .prj serves the registration only: the call below writes the case's own text over it
    // before the load under test.
    write_roads_with_prj(run, c.under_30166);
    std::vector<std::string> srs = {"-f", "roads", "-srid", "30166"};
    srs.insert(srs.end(), target.arguments.begin(), target.arguments.end());
    ASSERT_EQ(run_command(MAPFEED_SRS_BINARY, srs, run.dir.path.string()).exit_code, 0);
  }
  write_roads_with_prj(run, c.projection);
  const CommandResult stopped = load(run, target, c.mode, c.more);
  EXPECT_EQ(stopped.exit_code, 1);
  // The newline in front makes the sentence start a line of its own; each command follows on a new
  // line behind four spaces, and one newline closes the text.
  std::string way_on = "\n" + c.sentence;
  for (const std::string& command : c.commands) way_on += "\n    " + expanded(command, target);
  way_on += "\n";
  // Standard output first, then standard error. The comparison is with the very end of the two
  // joined, so nothing may be printed after the last command.
  const std::string said = stopped.out + stopped.err;
  // Has to hold before the subtraction below: with a shorter output the unsigned difference would
  // wrap, and substr would throw instead of showing what was said.
  ASSERT_GE(said.size(), way_on.size()) << said;
  ASSERT_EQ(said.substr(said.size() - way_on.size()), way_on) << said;

  for (const std::string& command : c.commands) {
    // env puts the password where the shell expands "$PGPASSWORD". The commands run in the data
    // set's directory, since they name roads and roads.prj without a path.
    const CommandResult ran = run_command(
        "/usr/bin/env",
        {"PGPASSWORD=" + password_of(target), "/bin/sh", "-c", expanded(command, target)},
        run.dir.path.string());
    ASSERT_EQ(ran.exit_code, 0) << command << ran.out << ran.err;
  }
  EXPECT_EQ(target.value(std::string("SELECT srid FROM geometry_columns WHERE f_table_name = '") +
                         c.table + "'"),
            c.srid);
  // Not a fixed count, as the cases end differently: in table_exists, -o init leaves three rows
  // and the -o append after it makes them six.
  EXPECT_NE(target.value(std::string("SELECT count(*) FROM ") + c.table), "0");
}

// Pairs each stop with both engines, so a new entry in kStops is tested twice.
INSTANTIATE_TEST_SUITE_P(Stops, NextCommand,
                         testing::Combine(testing::ValuesIn(kStops),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         engine_case_name<StopCase>);

// What -srid prj says and chooses for one .prj, on a first load and on a repeated one; srid must
// hold after both.
struct PrjCase {
  const char* name;
  const char* projection;  // nullptr: no .prj
  // Differs from again where the first load registers the system: 30166 is "registered in
  // spatial_references now" at first, and found there by its text the second time.
  std::string chosen;      // the line of the first load
  std::string again;       // the line of a second load of the same data set
  const char* srid;
};

void PrintTo(const PrjCase& c, std::ostream* out) {
  *out << c.name;
}

// The shared start of the lines for an empty and for a missing .prj; both load under SRID 0 and
// differ only in the reason given.
const std::string kUnknown = "-srid prj: SRID 0 (unknown coordinate system), as ";

const PrjCase kPrjCases[] = {
    {"held", kNad27Text,
     "-srid prj: SRID 4267 (NAD27), whose text in spatial_references is that of roads.prj.",
     "-srid prj: SRID 4267 (NAD27), whose text in spatial_references is that of roads.prj.",
     "4267"},
    {"held_in_other_words", kUtm17Reworded,
     "-srid prj: SRID 26917 (NAD83 / UTM zone 17N), which PROJ finds the same coordinate system "
     "as roads.prj.",
     "-srid prj: SRID 26917 (NAD83 / UTM zone 17N), which PROJ finds the same coordinate system "
     "as roads.prj.",
     "26917"},
    {"identified_not_held", kJapanZone6Text,
     "-srid prj: SRID 30166 (Tokyo / Japan Plane Rectangular CS VI), registered in "
     "spatial_references now, as PROJ identifies roads.prj as EPSG:30166.",
     "-srid prj: SRID 30166 (Tokyo / Japan Plane Rectangular CS VI), whose text in "
     "spatial_references is that of roads.prj.",
     "30166"},
    {"not_identified", kLocalGridText,
     "-srid prj: SRID 990001 (Site_Grid), registered in spatial_references now under a private "
     "SRID, as PROJ finds no EPSG system for roads.prj with certainty.",
     "-srid prj: SRID 990001 (Site_Grid), whose text in spatial_references is that of roads.prj.",
     "990001"},
    {"empty", "", kUnknown + "roads.prj is empty.", kUnknown + "roads.prj is empty.", "0"},
    {"none", nullptr, kUnknown + "the data set has no .prj file (roads.prj not found).",
     kUnknown + "the data set has no .prj file (roads.prj not found).", "0"},
};

class SridFromPrj : public testing::TestWithParam<std::tuple<PrjCase, Engine>> {};

// A second load finds the row the first registered: one row per system.
TEST_P(SridFromPrj, TakesTheSystemOfThePrjAndSaysWhy) {
  const auto& [c, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  E2eRun run;
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  write_roads_with_prj(run, c.projection);
  // The row count of spatial_references after the previous pass, empty during the first, so only
  // the second load is compared.
  std::string references;
  // The second load uses init, which replaces the table; a second create would stop because roads
  // exists.
  for (const auto& [mode, line] : {std::pair{"create", c.chosen}, {"init", c.again}}) {
    SCOPED_TRACE(mode);
    const CommandResult loaded = load(run, target, mode, {"-srid", "prj"});
    EXPECT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
    // Position 0: the line on the chosen SRID must open the output, ahead of everything else the
    // load prints.
    EXPECT_EQ(loaded.out.find("\n" + line + "\n"), 0u) << loaded.out;
    EXPECT_NE(loaded.out.find("\nInserted 3 row(s).\n"), std::string::npos) << loaded.out;
    EXPECT_EQ(target.value("SELECT srid FROM geometry_columns WHERE f_table_name = 'roads'"),
              c.srid);
    // For not_identified the first load adds the row 990001; if the second registered the same
    // system again, this count would grow by one.
    const std::string count = target.value("SELECT count(*) FROM spatial_references");
    if (!references.empty()) {
      EXPECT_EQ(count, references);
    }
    references = count;
  }
}

INSTANTIATE_TEST_SUITE_P(Prj, SridFromPrj,
                         testing::Combine(testing::ValuesIn(kPrjCases),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         engine_case_name<PrjCase>);

}  // namespace
