// What a load shows on a terminal (one line rewritten in place, the index
// steps with their times, where the rows went) and that standard output
// through a pipe keeps every line a script reads, whatever standard error is.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/load_target.hpp"
#include "support/pty_run.hpp"

namespace {

constexpr int kRows = 2500;

struct Console {
  const char* name;
  bool out_is_terminal;
};

const Console kConsoles[] = {
    {"terminal", true},
    {"pipe_beside_a_terminal", false},
};

class LoadConsole : public testing::TestWithParam<std::tuple<Console, Engine>> {};

std::vector<std::string> load_arguments(const LoadTarget& target) {
  std::vector<std::string> arguments = {"-o",    "create", "-l", "roads,geom", "-f",
                                        "roads", "-c",     "10", "-log"};
  arguments.insert(arguments.end(), target.arguments.begin(), target.arguments.end());
  return arguments;
}

void write_long_roads(const E2eRun& run) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= kRows; ++i) rows.push_back({"road", "2", "1.5", "20170101", "T"});
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(kRows), roads_table(rows));
}

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST_P(LoadConsole, ShowsProgressOnlyToATerminal) {
  const auto& [console, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  E2eRun run;
  write_long_roads(run);
  const LoadTarget target = load_target(run, engine);
  const CommandResult shown = run_in_terminal(MAPFEED_BINARY, load_arguments(target),
                                              run.dir.path.string(), {console.out_is_terminal});
  ASSERT_EQ(shown.exit_code, 0) << shown.out << shown.err;
  EXPECT_EQ(target.value("SELECT count(*) FROM roads"), std::to_string(kRows));
  // The log keeps every commit point either way.
  const std::string log = run.log();
  EXPECT_TRUE(holds(log, "\n@ Committing after row 10 of 2500.\n"));
  EXPECT_TRUE(holds(log, "\n@ Committing after row 2500 of 2500.\n"));

  if (!console.out_is_terminal) {
    // The same load through plain pipes prints the same console.
    E2eRun plain;
    write_long_roads(plain);
    const CommandResult piped =
        run_mapfeed(load_arguments(load_target(plain, engine)), plain.dir.path.string());
    EXPECT_EQ(E2eRun::console_of(shown), E2eRun::console_of(piped));
    EXPECT_TRUE(holds(shown.out, "\nCommitting after row 2490 of 2500.\n"));
    EXPECT_FALSE(holds(shown.out, "\r"));
    return;
  }
  const std::string& out = shown.out;
  EXPECT_FALSE(holds(out, "Committing after row")) << out;
  EXPECT_TRUE(holds(out, "\r0 of 2500 rows (0%)\033[K")) << out;
  EXPECT_TRUE(holds(out, "\n2500 of 2500 rows (100%) in ")) << out;
  EXPECT_TRUE(holds(out, "\nBuilding R-tree index on column roads.geom. Done in ")) << out;
  EXPECT_TRUE(holds(out, "\nUpdating statistics for table roads. Done in ")) << out;
  EXPECT_TRUE(holds(out, engine == Engine::embedded
                             ? "\nThe rows are in table roads (column geom, SRID 0) of GeoPackage "
                             : "\nThe rows are in table roads (column geom, SRID 0) of PostgreSQL "
                               "database "))
      << out;
  // A screenful, where a pipe gets two lines for each of 250 commit points.
  EXPECT_LT(std::count(out.begin(), out.end(), '\n'), 40) << out;
}

INSTANTIATE_TEST_SUITE_P(Consoles, LoadConsole,
                         testing::Combine(testing::ValuesIn(kConsoles),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         engine_case_name<Console>);
