// How each kind of run ends, on both engines, as a script sees it: the exit
// status, the console, what the database holds afterwards, and that nothing
// is left beside the database.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <regex>

#include "e2e/load_target.hpp"
#include "support/crs_texts.hpp"
#include "support/fault_run.hpp"
#include "support/stop_notice_text.hpp"

namespace {

// What the data set roads holds.
enum class Data {
  three_roads,       // three points, the usual rows
  no_records,        // a data set exported from an empty layer
  nad27_projection,  // three roads with a .prj of another datum
  bad_third_logical  // three roads, the third with a logical value 'X'
};

void write_data(const E2eRun& run, Data data) {
  switch (data) {
    case Data::three_roads:
      write_roads(run, 3);
      return;
    case Data::no_records:
      write_roads(run, 0);
      return;
    case Data::nad27_projection:
      write_roads(run, 3, kNad27Text);
      return;
    case Data::bad_third_logical:
      write_data_set(run.dir.file("roads"), shape_type::point, roads_points(3),
                     roads_table({{"a", "1", "1", "20170101", "T"},
                                  {"b", "2", "1", "20170101", "T"},
                                  {"c", "3", "1", "20170101", "X"}}));
      return;
  }
}

// The table roads as the engine holds it: "no table", or its row count and
// whether it is registered and carries its indexes and primary key.
std::string table_state(const LoadTarget& target) {
  const bool embedded = target.engine == Engine::embedded;
  if (target.value(embedded ? "SELECT count(*) FROM sqlite_master WHERE name = 'roads'"
                            : "SELECT count(*) FROM pg_class WHERE relname = 'roads'") != "1") {
    return "no table";
  }
  std::string state = target.value("SELECT count(*) FROM roads") + " rows";
  if (target.value("SELECT count(*) FROM geometry_columns WHERE f_table_name = 'roads'") == "1") {
    state += ", registered";
  }
  // The embedded table's key is its INTEGER PRIMARY KEY from the start; on
  // PostgreSQL the primary key takes over the B-tree index under its name.
  const bool indexed =
      embedded ? target.value(
                     "SELECT count(*) FROM sqlite_master WHERE name IN ('roads_ix1', "
                     "'rtree_roads_geom')") == "2"
               : target.value(
                     "SELECT (SELECT count(*) FROM pg_indexes WHERE indexname = "
                     "'roads_ix2') + (SELECT count(*) FROM pg_constraint WHERE conname = "
                     "'roads_pk' AND contype = 'p')") == "2";
  if (indexed) state += ", indexed";
  return state;
}

// The files in the run's directory that are neither the data set's nor the
// database.
std::vector<std::string> left_beside(const E2eRun& run) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(run.dir.path)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("roads.", 0) != 0 && name != "gis.gpkg") names.push_back(name);
  }
  return names;
}

// The console of a create or init that loaded no rows.
const std::vector<std::string> kEmptyTableMade = {
    "Beginning transaction.",
    "Committing work.",
    "Inserted 0 row(s).",
    "Rejected 0 row(s).",
    "Building B-tree index on column roads.se_row_id.",
    "Defining primary key constraint on column roads.se_row_id.",
    "Building R-tree index on column roads.geom.",
    "Updating statistics for table roads.",
    "Elapsed time *",
};

const std::vector<std::string> kNothingAppended = {
    "Beginning transaction.",
    "Committing work.",
    "Inserted 0 row(s).",
    "Rejected 0 row(s).",
    "Statistics not updated for table roads.",
    "Elapsed time *",
};

const std::vector<std::string> kMismatch = {
    std::string("Coordinate system info from roads.prj ... \n\n\t") + kNad27Text,
    std::string("Spatial reference text for SRID 4326 ... \n\n\t") + kWgs84Text,
    "Coordinate system mismatch ... exiting.",
    "roads.prj describes the coordinate system of SRID 4267 (NAD27); load the data set under "
    "it:\n    <command>",
};

// The command that goes on after a stop, seen whole in next_commands_test.
const std::string kCreateIt = "To create the table and load the data set into it:\n    <command>";
const std::string kLoadUnderZero =
    "The data set has no coordinate system of its own; to load it under SRID 0:\n    <command>";

std::string commands_masked(const std::string& console) {
  static const std::regex command("\n    [^\n]*");
  return std::regex_replace(console, command, "\n    <command>");
}

struct EndingCase {
  const char* name;
  bool table_before;  // a create of three roads ran first
  Data data;
  const char* mode;
  std::vector<std::string> more;
  int exit_code;
  std::vector<std::string> console;  // the messages, the elapsed time as "*"
  std::string err;
  std::string state;  // table_state afterwards
};

void PrintTo(const EndingCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string kBeyondThree = "Specified begin row 4 greater than number of records 3.";
const std::string kBeyondNone = "Specified begin row 1 greater than number of records 0.";
const std::vector<std::string> kLoadWhole = {
    kBeyondThree, "The data set has 3 records; to load the data set whole:\n    <command>"};
const std::vector<std::string> kNothingToAppend = {
    kBeyondThree, "The data set has 3 records, all before row 4: this append has nothing to add."};
const std::vector<std::string> kLoadNone = {
    kBeyondNone, "The data set has 0 records; to load the data set whole:\n    <command>"};
const std::string kThreeLoaded = "3 rows, registered, indexed";
const std::string kNoneLoaded = "0 rows, registered, indexed";
const std::string kBadLogical = "\nUnexpected logical value 'X'\n";

// clang-format off
// name                                  table first  data                     mode      more               status  console
//                                                                                                                    standard error  table afterwards
const EndingCase kEndings[] = {
    {"append_unregistered",                 false, Data::three_roads,       "append", {},                1, {"No entry in geometry_columns table for roads.geom ... exiting.", kCreateIt},
                                                                                                                      "",          "no table"},
    {"srid_not_found",                      false, Data::three_roads,       "create", {"-srid", "999"},  1, {"Spatial reference 999 not found ... exiting.", kLoadUnderZero},
                                                                                                                      "",          "no table"},
    {"coordinate_systems_differ",           false, Data::nad27_projection,  "create", {"-srid", "4326"}, 1, kMismatch, "",          "no table"},
    {"begin_beyond_the_end_create",         false, Data::three_roads,       "create", {"-b", "4"},       1, kLoadWhole, "",     "no table"},
    {"begin_beyond_the_end_init",           true,  Data::three_roads,       "init",   {"-b", "4"},       1, kLoadWhole, "",     kThreeLoaded},
    {"begin_beyond_the_end_append",         true,  Data::three_roads,       "append", {"-b", "4"},       1, kNothingToAppend, "",     kThreeLoaded},
    {"no_records_create",                   false, Data::no_records,        "create", {},                0, kEmptyTableMade, "",    kNoneLoaded},
    {"no_records_init_with_insert_cursor",  true,  Data::no_records,        "init",   {"-ic"},           0, kEmptyTableMade, "",    kNoneLoaded},
    {"no_records_append",                   true,  Data::no_records,        "append", {},                0, kNothingAppended, "",   kThreeLoaded},
    {"no_records_from_begin_row_1",         false, Data::no_records,        "create", {"-b", "1"},       1, kLoadNone, "",      "no table"},
    {"fatal_error_in_second_piece",         false, Data::bad_third_logical, "create", {"-c", "2"},       1, {"Beginning transaction.", "Committing after row 2 of 3."},
                                                                                                                      kBadLogical, "2 rows, registered"},
};
// clang-format on

class RunEnding : public testing::TestWithParam<std::tuple<EndingCase, Engine>> {};

TEST_P(RunEnding, TellsTheScriptWhatHappened) {
  const auto& [c, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  E2eRun run;
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  if (c.table_before) {
    write_roads(run, 3);
    ASSERT_EQ(load(run, target, "create").exit_code, 0);
  }
  write_data(run, c.data);
  std::vector<std::string> more = c.more;
  more.push_back("-log");
  const CommandResult result = load(run, target, c.mode, more);
  EXPECT_EQ(result.exit_code, c.exit_code);
  EXPECT_EQ(commands_masked(E2eRun::console_of(result)), console_lines(c.console));
  EXPECT_EQ(before_stop_notice(result.err), c.err);
  EXPECT_EQ(run.log().find("exiting"), std::string::npos);  // the stops say it on the console only
  EXPECT_EQ(table_state(target), c.state);
  EXPECT_EQ(left_beside(run), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Runs, RunEnding,
                         testing::Combine(testing::ValuesIn(kEndings),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         engine_case_name<EndingCase>);

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A run refused before its table is made leaves no database file of its own
// making, nor anything beside it; a file that was there before stays byte
// for byte as it was. (A run that committed pieces keeps them: see
// fatal_error_in_second_piece above.)
TEST(DatabaseFile, ARefusedRunLeavesNoNewFileAndAnOldOneAsItWas) {
  const struct {
    const char* name;
    bool existing;  // a create of three roads made the file first
    Data data;
    const char* mode;
    std::vector<std::string> more;
  } cases[] = {
      {"coordinate systems differ", false, Data::nad27_projection, "create", {"-srid", "4326"}},
      {"coordinate systems differ", true, Data::nad27_projection, "init", {"-srid", "4326"}},
      {"spatial reference not found", false, Data::three_roads, "create", {"-srid", "999"}},
      {"spatial reference not found", true, Data::three_roads, "init", {"-srid", "999"}},
      {"no table to append to", false, Data::three_roads, "append", {}},
      {"tracing cannot start", false, Data::three_roads, "create", {"-trc", "none/t,1"}},
      {"tracing cannot start", true, Data::three_roads, "init", {"-trc", "none/t,1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.existing ? ", existing file" : ", new file"));
    E2eRun run;
    std::string before;
    if (c.existing) {
      write_roads(run, 3);
      ASSERT_EQ(run.run("create").exit_code, 0);
      before = file_bytes(run.gpkg());
    }
    write_data(run, c.data);
    const CommandResult result = run.run(c.mode, c.more);
    EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
    EXPECT_EQ(std::filesystem::exists(run.gpkg()), c.existing);
    if (c.existing) {
      EXPECT_TRUE(file_bytes(run.gpkg()) == before);
    }
    EXPECT_EQ(left_beside(run), std::vector<std::string>{});
  }
}

// Loads started together on a file that is not there yet, or on the empty
// file that a run killed as it began leaves: one of them makes the
// catalogue while the others wait, and each load that ends well keeps its
// table; a refused one among them removes nothing. A load may give up
// waiting for another's lock on a slow machine, with a clear error.
TEST(DatabaseFile, LoadsStartedTogetherOnANewFileEachKeepTheirTable) {
  constexpr int kLoads = 4;
  for (int round = 0; round < 4; ++round) {
    const bool left_empty = round % 2 == 1;
    SCOPED_TRACE(left_empty ? "an empty file there" : "no file there");
    E2eRun run;
    write_roads(run, 3);
    if (left_empty) write_file_text(run.gpkg(), "");
    auto load_table = [&run](const std::string& table, const char* srid) {
      return run_mapfeed(
          {"-o", "create", "-l", table + ",geom", "-f", "roads", "-D", "gis", "-srid", srid},
          run.dir.path.string());
    };
    std::vector<std::future<CommandResult>> loads;
    for (int i = 0; i < kLoads; ++i)
      loads.push_back(std::async(std::launch::async, load_table, "t" + std::to_string(i), "0"));
    std::future<CommandResult> refused = std::async(std::launch::async, load_table, "r", "999");
    std::vector<CommandResult> results;
    for (std::future<CommandResult>& load : loads) results.push_back(load.get());
    EXPECT_EQ(refused.get().exit_code, 1);
    for (int i = 0; i < kLoads; ++i) {
      const CommandResult& result = results[static_cast<std::size_t>(i)];
      const std::string table = "t" + std::to_string(i);
      if (result.exit_code == 0) {
        EXPECT_EQ(run.value("SELECT count(*) FROM " + table), "3") << table;
        EXPECT_EQ(
            run.value("SELECT count(*) FROM gpkg_contents WHERE table_name = '" + table + "'"),
            "1");
      } else {
        EXPECT_NE(result.err.find("database is locked"), std::string::npos) << result.err;
      }
    }
    EXPECT_EQ(left_beside(run), std::vector<std::string>{});
  }
}

class EngineRun : public testing::TestWithParam<Engine> {};

std::string engine_name(const testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::embedded ? "gpkg" : "pg";
}

// GDAL and QGIS show a table of no rows as an empty layer of its type, with
// no extent.
TEST_P(EngineRun, ADataSetWithoutRecordsIsAnEmptyLayer) {
  SKIP_OPTED_OUT_ENGINE(GetParam());
  E2eRun run;
  const LoadTarget target = load_target(run, GetParam());
  ASSERT_FALSE(target.arguments.empty());
  write_roads(run, 0);
  ASSERT_EQ(load(run, target, "create").exit_code, 0);
  const CommandResult info =
      run_command("/usr/bin/env", {"ogrinfo", "-so", target.gdal_source, "roads"}, run.dir.path);
  ASSERT_EQ(info.exit_code, 0) << info.out << info.err;
  EXPECT_NE(info.out.find("\nGeometry: Point\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("\nFeature Count: 0\n"), std::string::npos) << info.out;
  EXPECT_EQ(info.out.find("\nExtent: "), std::string::npos) << info.out;
}

// A load killed between two commit pieces leaves nothing that stands in the
// next load's way: the kernel drops its locks, and what SQLite keeps to roll
// the cut piece back is used and removed by the next connection. The load
// commits every row, so that it is far from its end when the kill comes.
TEST_P(EngineRun, AKilledLoadDoesNotBlockTheNext) {
  SKIP_OPTED_OUT_ENGINE(GetParam());
  constexpr std::size_t kRows = 3000;
  E2eRun run;
  const LoadTarget target = load_target(run, GetParam());
  ASSERT_FALSE(target.arguments.empty());
  TestTable table;
  table.fields = {{"N", 'N', 5, 0}};
  for (std::size_t i = 1; i <= kRows; ++i) table.rows.push_back({std::to_string(i)});
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(kRows), table);
  FaultPlan plan;
  plan.watch = [](pid_t child, const std::string& out) {
    if (out.find("Committing after row 2 ") != std::string::npos) kill(child, SIGKILL);
  };
  std::vector<std::string> arguments = {"-o", "create", "-l", "roads,geom",
                                        "-f", "roads",  "-c", "1"};
  arguments.insert(arguments.end(), target.arguments.begin(), target.arguments.end());
  const CommandResult killed = run_mapfeed_with_fault(arguments, run.dir.path.string(), plan);
  ASSERT_EQ(killed.exit_code, 128 + SIGKILL) << killed.out << killed.err;
  for (const std::string& name : left_beside(run)) EXPECT_EQ(name, "gis.gpkg-journal");

  const CommandResult next = load(run, target, "init");
  EXPECT_EQ(next.exit_code, 0) << next.out << next.err;
  EXPECT_EQ(table_state(target), std::to_string(kRows) + " rows, registered, indexed");
  EXPECT_EQ(left_beside(run), std::vector<std::string>{});
}

// Identifiers of up to 19 digits come back with every digit; on the
// embedded engine a number past 64 bits is refused for its row rather than
// rounded, while PostgreSQL's numeric column holds it.
TEST_P(EngineRun, IntegerFieldsKeepEveryDigit) {
  SKIP_OPTED_OUT_ENGINE(GetParam());
  const bool embedded = GetParam() == Engine::embedded;
  E2eRun run;
  const LoadTarget target = load_target(run, GetParam());
  ASSERT_FALSE(target.arguments.empty());
  // The third row's MID fills its N(18,0) with nines, which a double
  // rounds up to 10^18.
  TestTable table;
  table.fields = {{"ID", 'N', 19, 0}, {"BIG", 'N', 20, 0}, {"MID", 'N', 18, 0}};
  table.rows = {{"1234567890123456789", "9223372036854775807", "0"},
                {"-999999999999999999", "-9223372036854775808", "0"},
                {"9007199254740993", "0", "999999999999999999"},
                {"9999999999999999999", "1", "0"},
                {"1", "12345678901234567890", "0"}};
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(5), table);
  const CommandResult result = load(run, target, "create");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const char* const counts = embedded ? "\nInserted 3 row(s).\n\nRejected 2 row(s).\n"
                                      : "\nInserted 5 row(s).\n\nRejected 0 row(s).\n";
  EXPECT_NE(result.out.find(counts), std::string::npos) << result.out;
  if (embedded) {
    for (const char* row : {"4", "5"}) {
      EXPECT_NE(result.out.find(std::string("\nRejecting row ") + row + " ...\n\n -1226: "),
                std::string::npos)
          << result.out;
    }
  }
  const std::string kept =
      "1234567890123456789 9223372036854775807 0|-999999999999999999 -9223372036854775808 "
      "0|9007199254740993 0 999999999999999999";
  if (embedded) {
    EXPECT_EQ(target.value("SELECT group_concat(ID || ' ' || BIG || ' ' || MID, '|') FROM "
                           "(SELECT * FROM roads ORDER BY se_row_id)"),
              kept);
    EXPECT_EQ(target.value("SELECT group_concat(DISTINCT typeof(ID) || typeof(BIG) || "
                           "typeof(MID)) FROM roads"),
              "integerintegerinteger");
  } else {
    EXPECT_EQ(target.value("SELECT string_agg(concat_ws(' ', id, big, mid), '|' ORDER BY "
                           "se_row_id) FROM roads"),
              kept + "|9999999999999999999 1 0|1 12345678901234567890 0");
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineRun, testing::Values(Engine::embedded, Engine::postgres),
                         engine_name);

}  // namespace
