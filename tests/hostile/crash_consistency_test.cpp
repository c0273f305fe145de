// A load into the embedded engine killed at any moment leaves a valid
// GeoPackage that holds exactly the rows of the pieces committed before the
// kill, and an append from the row after the last committed one completes
// the data set with no row lost and none twice (the procedure of
// docs/resume.md).
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "support/corrupt_data_set.hpp"
#include "support/fault_run.hpp"
#include "support/gpkg_check.hpp"
#include "support/run_command.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int kRows = 400;
constexpr int kInterval = 10;
const char* const kCommitLine = "Committing after row ";

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<int> rows_up_to(int last) {
  std::vector<int> rows;
  for (int r = 1; r <= last; ++r) rows.push_back(r);
  return rows;
}

// The last row of the latest piece whose commit the console announced:
// N of "Committing after row N of M.", or every row after "Committing work.".
int last_announced_row(const std::string& out) {
  if (out.find("Committing work.") != std::string::npos) return kRows;
  const std::size_t at = out.rfind(kCommitLine);
  return at == std::string::npos ? 0 : std::stoi(out.substr(at + std::string(kCommitLine).size()));
}

std::vector<std::string> load_arguments(const char* mode, bool insert_cursor) {
  std::vector<std::string> arguments = {"-o", mode, "-l", "t,g", "-f",
                                        "ds", "-D", "db", "-c",  std::to_string(kInterval)};
  if (insert_cursor) arguments.push_back("-ic");
  return arguments;
}

// A kill point: right after the console has shown `line` `count` times.
struct KillPoint {
  const char* name;
  const char* line;
  int count;
  bool insert_cursor = false;        // -ic: rows go through the insert cursor
  bool console_on_terminal = false;  // a terminal: no commit point shows, the final commit does
};

void PrintTo(const KillPoint& point, std::ostream* os) {
  *os << point.name;
}

class KilledLoad : public testing::TestWithParam<KillPoint> {};

TEST_P(KilledLoad, KeepsTheCommittedPiecesAndResumes) {
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(kRows));
  const KillPoint point = GetParam();
  FaultPlan plan;
  plan.console_on_terminal = point.console_on_terminal;
  plan.watch = [point](pid_t child, const std::string& out) {
    if (count_of(out, point.line) >= point.count) kill(child, SIGKILL);
  };
  std::vector<std::string> create = load_arguments("create", point.insert_cursor);
  create.push_back("-log");
  const CommandResult killed = run_mapfeed_with_fault(create, dir.path.string(), plan);
  // A load may finish before the kill lands when the point is near its end.
  ASSERT_TRUE(killed.exit_code == 128 + SIGKILL || killed.exit_code == 0)
      << killed.exit_code << killed.out << killed.err;

  // The line of a commit point comes before its COMMIT: the piece it names
  // may or may not be in, every earlier one is. A kill while the indexes
  // are built leaves every row.
  const std::string gpkg = dir.file("db.gpkg");
  EXPECT_EQ(gpkg_problems(gpkg), "");
  const std::vector<int> kept = sound_rows_in(gpkg).value_or(std::vector<int>{});
  const int last_kept = static_cast<int>(kept.size());
  const int announced = last_announced_row(killed.out);
  // The log shows what the console did, but for the line written last, as
  // each line goes to the console first.
  const int logged = last_announced_row(read_text(dir.file("ds.log")));
  EXPECT_TRUE(logged == announced || logged == announced - kInterval) << logged;
  EXPECT_EQ(kept, rows_up_to(last_kept));
  EXPECT_TRUE(last_kept == announced || last_kept == announced - kInterval)
      << last_kept << " rows kept, last announced commit after row " << announced;
  if (last_kept == kRows) return;

  std::vector<std::string> resume = load_arguments("append", point.insert_cursor);
  resume.insert(resume.end(), {"-b", std::to_string(last_kept + 1)});
  const CommandResult resumed = run_mapfeed_with_fault(resume, dir.path.string(), {});
  ASSERT_EQ(resumed.exit_code, 0) << resumed.out << resumed.err;
  EXPECT_NE(resumed.out.find("Inserted " + std::to_string(kRows - last_kept) + " row(s)."),
            std::string::npos)
      << resumed.out;
  EXPECT_EQ(sound_rows_in(gpkg), rows_up_to(kRows));
  EXPECT_EQ(gpkg_problems(gpkg), "");
}

INSTANTIATE_TEST_SUITE_P(
    Points, KilledLoad,
    testing::Values(KillPoint{"FirstCommitPoint", kCommitLine, 1},
                    KillPoint{"SecondCommitPoint", kCommitLine, 2},
                    KillPoint{"SeventhCommitPoint", kCommitLine, 7},
                    KillPoint{"MidLoad", kCommitLine, 20}, KillPoint{"LateLoad", kCommitLine, 35},
                    KillPoint{"FinalCommit", "Committing work.", 1},
                    KillPoint{"InsertCursorFirstCommitPoint", kCommitLine, 1, true},
                    KillPoint{"InsertCursorMidLoad", kCommitLine, 20, true},
                    KillPoint{"InsertCursorFinalCommit", "Committing work.", 1, true},
                    KillPoint{"TerminalFinalCommit", "Committing work.", 1, false, true},
                    KillPoint{"TerminalBuildingRtree", "Building R-tree index", 1, false, true},
                    KillPoint{"BuildingRtree", "Building R-tree index", 1}),
    [](const testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

}  // namespace
