// Faults on the way of a load into PostgreSQL: another load appends to the
// same table while the first is in the middle of its pieces.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <thread>

#include "support/corrupt_data_set.hpp"
#include "support/fault_run.hpp"
#include "support/pg_cluster.hpp"
#include "support/temp_dir.hpp"

namespace {

std::vector<std::string> load_arguments(const PgCluster& cluster, const std::string& database,
                                        const char* mode) {
  return {"-o", mode,
          "-l", "t,g",
          "-f", "ds",
          "-D", database,
          "-c", "10",
          "-s", "127.0.0.1:" + std::to_string(cluster.port),
          "-u", cluster.admin_user,
          "-p", cluster.admin_password};
}

// A second append started while the first is stopped at a commit point,
// where the server's queue would hand the table lock to the second as soon
// as the first commits that piece. Resumed soon, the first finishes and the
// second loads after it; with a lock_timeout in the second's session and the
// first held, the second gives up with the lock error, loading nothing.
struct HeldLoadCase {
  const char* name;
  bool resumed;
};

class PgAppendBesideHeldLoad : public testing::TestWithParam<HeldLoadCase> {};

TEST_P(PgAppendBesideHeldLoad, WaitsForItsEndOrFailsClearly) {
  REQUIRE_PG_CLUSTER(cluster);
  // Enough pieces that the first load is still in them when the signal
  // that stops it arrives.
  constexpr int kRows = 2000;
  const HeldLoadCase& c = GetParam();
  const std::string database = pg_fresh_database(*cluster);
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(kRows));
  ASSERT_EQ(
      run_mapfeed_with_fault(load_arguments(*cluster, database, "create"), dir.path.string(), {})
          .exit_code,
      0);

  const std::vector<std::string> append = load_arguments(*cluster, database, "append");
  std::future<CommandResult> second;
  FaultPlan plan;
  plan.watch = [&](pid_t child, const std::string& out) {
    if (second.valid() || out.find("Committing after row 10 ") == std::string::npos) return;
    kill(child, SIGSTOP);
    // Sessions that start from now on; the first's is already open.
    if (!c.resumed)
      pg_query_value(*cluster, "ALTER DATABASE " + database + " SET lock_timeout = 300");
    second = std::async(std::launch::async,
                        [&] { return run_mapfeed_with_fault(append, dir.path.string(), {}); });
    if (c.resumed) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    } else {
      second.wait();
    }
    kill(child, SIGCONT);
  };
  const CommandResult first = run_mapfeed_with_fault(append, dir.path.string(), plan);
  ASSERT_TRUE(second.valid()) << first.out;
  const CommandResult other = second.get();
  EXPECT_EQ(first.exit_code, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("Rejected 0 row(s)."), std::string::npos) << first.out;
  if (c.resumed) {
    EXPECT_EQ(other.exit_code, 0) << other.out << other.err;
    EXPECT_NE(other.out.find("Rejected 0 row(s)."), std::string::npos) << other.out;
  } else {
    expect_ended_on_lock(other);
    // The wait ends at the load lock, or earlier at the table lock that the
    // held piece keeps (PREPARE of the INSERT already needs it).
    EXPECT_TRUE(other.err.find("another load holds table t") != std::string::npos ||
                other.err.find("lock timeout") != std::string::npos)
        << other.err;
  }
  // Whole loads one after the other: row ids 1..N without a gap, each run of
  // kRows holding the records in order.
  const int loads = c.resumed ? 3 : 2;
  EXPECT_EQ(pg_query_value(*cluster,
                           "SELECT count(*) || ' ' || count(DISTINCT se_row_id) || ' ' || "
                           "min(se_row_id) || ' ' || max(se_row_id) || ' ' || "
                           "bool_and(val = ((se_row_id - 1) % " +
                               std::to_string(kRows) + " + 1) * 10) FROM t",
                           database),
            std::to_string(loads * kRows) + " " + std::to_string(loads * kRows) + " 1 " +
                std::to_string(loads * kRows) + " true");
}

INSTANTIATE_TEST_SUITE_P(Loads, PgAppendBesideHeldLoad,
                         testing::Values(HeldLoadCase{"resumed", true},
                                         HeldLoadCase{"held", false}),
                         [](const testing::TestParamInfo<HeldLoadCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
