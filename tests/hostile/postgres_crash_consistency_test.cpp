// A load into PostgreSQL killed at any moment leaves exactly the rows of the
// pieces committed before the kill, and an append from the row after the
// last committed one completes the data set with no row lost and none twice.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/corrupt_data_set.hpp"
#include "support/fault_run.hpp"
#include "support/pg_cluster.hpp"
#include "support/run_command.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int kRows = 300;
constexpr int kInterval = 10;
const char* const kCommitLine = "Committing after row ";

std::vector<std::string> load_arguments(const PgCluster& cluster, const std::string& database,
                                        const char* mode, bool insert_cursor) {
  std::vector<std::string> arguments = {"-o", mode,
                                        "-l", "t,g",
                                        "-f", "ds",
                                        "-D", database,
                                        "-s", "127.0.0.1:" + std::to_string(cluster.port),
                                        "-u", cluster.admin_user,
                                        "-p", cluster.admin_password,
                                        "-c", std::to_string(kInterval)};
  if (insert_cursor) arguments.push_back("-ic");
  return arguments;
}

// The rows the table holds, as "count first last", with every row checked
// against its record (name "row<n>", value 10 n) and numbered without gaps.
std::string rows_held(const PgCluster& cluster, const std::string& database) {
  return pg_query_value(cluster,
                        "SELECT concat_ws(' ', count(*), min(se_row_id), max(se_row_id), "
                        "bool_and(rtrim(name) = 'row' || se_row_id AND val = 10 * se_row_id), "
                        "count(DISTINCT se_row_id) = count(*) AND "
                        "coalesce(max(se_row_id) - min(se_row_id) + 1 = count(*), true)) FROM t",
                        database);
}

std::string full_rows(int last) {
  return std::to_string(last) + " 1 " + std::to_string(last) + " t t";
}

// N of the last "Committing after row N of M." shown, or every row after
// "Committing work.".
int last_announced_row(const std::string& out) {
  if (out.find("Committing work.") != std::string::npos) return kRows;
  const std::size_t at = out.rfind(kCommitLine);
  return at == std::string::npos ? 0 : std::stoi(out.substr(at + std::string(kCommitLine).size()));
}

struct KillPoint {
  const char* name;
  const char* line;
  int count;
  bool insert_cursor = false;
};

void PrintTo(const KillPoint& point, std::ostream* os) {
  *os << point.name;
}

class KilledPostgresLoad : public testing::TestWithParam<KillPoint> {};

TEST_P(KilledPostgresLoad, KeepsTheCommittedPiecesAndResumes) {
  REQUIRE_PG_CLUSTER(cluster);
  const std::string database = pg_fresh_database(*cluster);
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(kRows));
  const KillPoint point = GetParam();
  FaultPlan plan;
  plan.watch = [point](pid_t child, const std::string& out) {
    if (count_of(out, point.line) >= point.count) kill(child, SIGKILL);
  };
  const CommandResult killed = run_mapfeed_with_fault(
      load_arguments(*cluster, database, "create", point.insert_cursor), dir.path.string(), plan);
  ASSERT_TRUE(killed.exit_code == 128 + SIGKILL || killed.exit_code == 0)
      << killed.exit_code << killed.out << killed.err;

  // The line of a commit point comes before its COMMIT: the piece it names
  // may or may not be in, every earlier one is.
  const int kept = std::stoi(pg_query_value(*cluster, "SELECT count(*) FROM t", database));
  if (kept > 0) {
    EXPECT_EQ(rows_held(*cluster, database), full_rows(kept));
  }
  const int announced = last_announced_row(killed.out);
  EXPECT_TRUE(kept == announced || kept == announced - kInterval)
      << kept << " rows kept, last announced commit after row " << announced;
  if (kept == kRows) return;

  std::vector<std::string> resume =
      load_arguments(*cluster, database, "append", point.insert_cursor);
  resume.insert(resume.end(), {"-b", std::to_string(kept + 1)});
  const CommandResult resumed = run_mapfeed_with_fault(resume, dir.path.string(), {});
  ASSERT_EQ(resumed.exit_code, 0) << resumed.out << resumed.err;
  EXPECT_EQ(rows_held(*cluster, database), full_rows(kRows));
}

INSTANTIATE_TEST_SUITE_P(
    Points, KilledPostgresLoad,
    testing::Values(KillPoint{"FirstCommitPoint", kCommitLine, 1},
                    KillPoint{"MidLoad", kCommitLine, 13},
                    KillPoint{"InsertCursorFirstCommitPoint", kCommitLine, 1, true},
                    KillPoint{"InsertCursorMidLoad", kCommitLine, 13, true}),
    [](const testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

}  // namespace
