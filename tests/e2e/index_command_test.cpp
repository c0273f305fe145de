// mapfeed-index builds on a table what a create builds after its rows, each
// piece once, and says what the table already had.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/load_target.hpp"

namespace {

class IndexCommand : public testing::TestWithParam<Engine> {};

CommandResult run_index(const E2eRun& run, const LoadTarget& target) {
  std::vector<std::string> arguments = {"-l", "roads,geom"};
  arguments.insert(arguments.end(), target.arguments.begin(), target.arguments.end());
  return run_command(MAPFEED_INDEX_BINARY, arguments, run.dir.path.string());
}

const std::vector<std::string> kBuildLines = {
    "Building B-tree index on column roads.se_row_id.",
    "Defining primary key constraint on column roads.se_row_id.",
    "Building R-tree index on column roads.geom.", "Updating statistics for table roads."};

const std::vector<std::string> kBuiltLines = {
    "Building B-tree index on column roads.se_row_id. Already built.",
    "Defining primary key constraint on column roads.se_row_id. Already built.",
    "Building R-tree index on column roads.geom. Already built.",
    "Updating statistics for table roads."};

}  // namespace

// A table loaded without its indexes gets those of a create; a second run
// finds every one built and only updates the statistics.
TEST_P(IndexCommand, BuildsWhatACreateBuildsOnce) {
  SKIP_OPTED_OUT_ENGINE(GetParam());
  E2eRun whole_run;
  write_roads(whole_run, 25);
  const LoadTarget whole = load_target(whole_run, GetParam());
  ASSERT_FALSE(whole.arguments.empty());
  ASSERT_EQ(load(whole_run, whole, "create").exit_code, 0);

  E2eRun run;
  write_roads(run, 25);
  const LoadTarget target = load_target(run, GetParam());
  ASSERT_EQ(load(run, target, "create", {"-noidx"}).exit_code, 0);
  // The embedded table's key is its INTEGER PRIMARY KEY from the start.
  std::vector<std::string> first_lines = kBuildLines;
  if (GetParam() == Engine::embedded) first_lines[1] = kBuiltLines[1];
  for (const auto& lines : {first_lines, kBuiltLines}) {
    const CommandResult built = run_index(run, target);
    EXPECT_EQ(built.exit_code, 0) << built.out << built.err;
    EXPECT_EQ(built.err, "");
    EXPECT_EQ(built.out, console_lines(lines));
    EXPECT_EQ(table_indexes(target, "roads"), table_indexes(whole, "roads"));
  }
}

// A table that geometry_columns does not list is named, and an embedded
// database file that was not there is not left behind.
TEST_P(IndexCommand, RefusesATableThatIsNotRegistered) {
  SKIP_OPTED_OUT_ENGINE(GetParam());
  E2eRun run;
  const LoadTarget target = load_target(run, GetParam());
  ASSERT_FALSE(target.arguments.empty());
  const CommandResult result = run_index(run, target);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "\nNo entry in geometry_columns table for roads.geom ... exiting.\n");
  EXPECT_FALSE(std::filesystem::exists(run.gpkg()));
}

INSTANTIATE_TEST_SUITE_P(Engines, IndexCommand, testing::Values(Engine::embedded, Engine::postgres),
                         [](const testing::TestParamInfo<Engine>& info) {
                           return info.param == Engine::embedded ? "gpkg" : "pg";
                         });

TEST(IndexCommandLine, AnswersHelpAndRefusesAnIncompleteLine) {
  E2eRun run;
  const struct {
    std::vector<std::string> arguments;
    int exit_code;
    const char* out_holds;
    const char* err_holds;
  } cases[] = {
      {{"--help"}, 0, "\nmapfeed-index -l <tabname,colname> -D <database>", ""},
      {{"-D", "gis"}, 1, "", "\nmapfeed-index -l <tabname,colname> -D <database>"},
      {{"-l", "roads,geom"}, 1, "", "Usage:"},
      {{"-l", "roads,geom", "-D", "gis", "-f", "roads"}, 1, "", "Usage:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const CommandResult result =
        run_command(MAPFEED_INDEX_BINARY, c.arguments, run.dir.path.string());
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
    EXPECT_NE(result.out.find(c.out_holds), std::string::npos) << result.out;
    EXPECT_NE(result.err.find(c.err_holds), std::string::npos) << result.err;
  }
  EXPECT_FALSE(std::filesystem::exists(run.gpkg()));
}
