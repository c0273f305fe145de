// Faults on the way of a load into PostgreSQL: another load appends to or
// re-creates the same table while the first is in the middle of its pieces;
// a server that stops answering, or a lock that another load holds, ends
// the wait after its bound.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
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

// A second load of the same table, started while the first is stopped at a
// commit point, where the server's queue would hand the table lock to the
// second as soon as the first commits that piece. Resumed once the second
// waits, the first finishes and the second loads after it: an append adds its
// rows, an init drops the table only then and loads it anew. With a
// lock_timeout in the second's session and the first held, the second gives
// up with the lock error, changing nothing.
struct HeldLoadCase {
  const char* name;
  const char* second_mode;
  const char* error_heading;  // of the second's lock error, when held
  bool resumed;
  int loads_kept;  // whole loads that the table holds at the end
};

class PgSecondLoadBesideHeldLoad : public testing::TestWithParam<HeldLoadCase> {};

// True once a session of the database waits for a lock, within 10 s.
bool a_session_waits_for_a_lock(const PgCluster& cluster, const std::string& database) {
  for (int i = 0; i < 200; ++i) {
    if (pg_query_value(cluster,
                       "SELECT count(*) > 0 FROM pg_stat_activity WHERE datname = '" + database +
                           "' AND wait_event_type = 'Lock'",
                       database) == "t") {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST_P(PgSecondLoadBesideHeldLoad, WaitsForItsEndOrFailsClearly) {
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

  const std::vector<std::string> second_load = load_arguments(*cluster, database, c.second_mode);
  std::future<CommandResult> second;
  bool second_waited = false;
  FaultPlan plan;
  plan.watch = [&](pid_t child, const std::string& out) {
    if (second.valid() || out.find("Committing after row 10 ") == std::string::npos) return;
    kill(child, SIGSTOP);
    // Sessions that start from now on; the first's is already open.
    if (!c.resumed)
      pg_query_value(*cluster, "ALTER DATABASE " + database + " SET lock_timeout = 300");
    second = std::async(std::launch::async,
                        [&] { return run_mapfeed_with_fault(second_load, dir.path.string(), {}); });
    if (c.resumed) {
      second_waited = a_session_waits_for_a_lock(*cluster, database);
    } else {
      second.wait();
    }
    kill(child, SIGCONT);
  };
  const CommandResult first =
      run_mapfeed_with_fault(load_arguments(*cluster, database, "append"), dir.path.string(), plan);
  ASSERT_TRUE(second.valid()) << first.out;
  const CommandResult other = second.get();
  EXPECT_EQ(first.exit_code, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("Rejected 0 row(s)."), std::string::npos) << first.out;
  if (c.resumed) {
    EXPECT_TRUE(second_waited);
    EXPECT_EQ(other.exit_code, 0) << other.out << other.err;
    EXPECT_NE(other.out.find("Rejected 0 row(s)."), std::string::npos) << other.out;
  } else {
    expect_ended_on_lock(other, c.error_heading);
    // The wait ends at the load lock, or earlier at the table lock that the
    // held piece keeps (PREPARE of the INSERT already needs it).
    EXPECT_TRUE(other.err.find("another load holds table t") != std::string::npos ||
                other.err.find("lock timeout") != std::string::npos)
        << other.err;
  }
  // Whole loads one after the other: row ids 1..N without a gap, each run of
  // kRows holding the records in order.
  const std::string held = std::to_string(c.loads_kept * kRows);
  EXPECT_EQ(pg_query_value(*cluster,
                           "SELECT count(*) || ' ' || count(DISTINCT se_row_id) || ' ' || "
                           "min(se_row_id) || ' ' || max(se_row_id) || ' ' || "
                           "bool_and(val = ((se_row_id - 1) % " +
                               std::to_string(kRows) + " + 1) * 10) FROM t",
                           database),
            held + " " + held + " 1 " + held + " true");
}

constexpr const char* kSqlError = "EXEC SQL error ...";
constexpr const char* kDropError = "Error attempting to drop table ...";

// name            second load  lock error  resumed  loads kept
const HeldLoadCase kHeldLoadCases[] = {
    {"append_resumed", "append", kSqlError, true, 3},
    {"append_held", "append", kSqlError, false, 2},
    {"init_resumed", "init", kDropError, true, 1},
    {"init_held", "init", kDropError, false, 2},
};

void PrintTo(const HeldLoadCase& c, std::ostream* os) {
  *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Loads, PgSecondLoadBesideHeldLoad, testing::ValuesIn(kHeldLoadCases),
                         [](const testing::TestParamInfo<HeldLoadCase>& info) {
                           return std::string(info.param.name);
                         });

// The server session of the database's one mapfeed load that runs now.
std::string load_session(const PgCluster& cluster, const std::string& database) {
  std::string pid;
  poll_until([&] {
    pid = pg_query_value(cluster,
                         "SELECT min(pid) FROM pg_stat_activity WHERE datname = '" + database +
                             "' AND application_name = 'mapfeed'",
                         database);
    return !pid.empty() && pid != "NULL";
  });
  return pid;
}

// With a bound of 2 s on each wait for the server, a load whose server
// session stops answering after a commit point, and a second load that waits
// for the lock a first load holds (the first stopped at a commit point, no
// lock_timeout set), end with status 1 and say what they waited for: the
// stopped one keeps its committed pieces, the waiting one names the session
// that holds its lock. Each is released after 30 s, so that a run that waits
// without end fails instead of hanging the test.
TEST(PgServerWaits, EndAfterTheirBoundSayingWhatTheyWaitedFor) {
  REQUIRE_PG_CLUSTER(cluster);
  constexpr int kRows = 2000;
  const std::string database = pg_fresh_database(*cluster);
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(kRows));
  ASSERT_EQ(
      run_mapfeed_with_fault(load_arguments(*cluster, database, "create"), dir.path.string(), {})
          .exit_code,
      0);
  const auto start = std::chrono::steady_clock::now();
  const auto bounded = [&](std::future<CommandResult>& run, const std::function<void()>& release) {
    if (run.wait_for(std::chrono::seconds(30)) != std::future_status::ready) release();
    return run.get();
  };

  {
    SCOPED_TRACE("the server session stops");
    std::string stopped;
    FaultPlan plan;
    plan.watch = [&](pid_t, const std::string& out) {
      if (!stopped.empty() || out.find("Committing after row 10 ") == std::string::npos) return;
      stopped = load_session(*cluster, database);
      kill(std::stoi(stopped), SIGSTOP);
    };
    setenv("MAPFEED_PG_TIMEOUT", "2", 1);
    std::future<CommandResult> run = std::async(std::launch::async, [&] {
      return run_mapfeed_with_fault(load_arguments(*cluster, database, "append"), dir.path.string(),
                                    plan);
    });
    const CommandResult load = bounded(run, [&] { kill(std::stoi(stopped), SIGCONT); });
    unsetenv("MAPFEED_PG_TIMEOUT");
    if (!stopped.empty()) kill(std::stoi(stopped), SIGCONT);
    EXPECT_EQ(load.exit_code, 1) << load.out << load.err;
    EXPECT_NE(
        load.err.find("the server has not answered for 2 s (MAPFEED_PG_TIMEOUT sets the bound)\n"),
        std::string::npos)
        << load.err;
    EXPECT_EQ(
        pg_query_value(*cluster, "SELECT count(*) % 10 FROM t WHERE se_row_id > 2000", database),
        "0");
  }
  {
    SCOPED_TRACE("another load holds the lock");
    std::string holder;
    FaultPlan plan;
    plan.watch = [&](pid_t child, const std::string& out) {
      if (!holder.empty() || out.find("Committing after row 10 ") == std::string::npos) return;
      kill(child, SIGSTOP);
      holder = load_session(*cluster, database);
      setenv("MAPFEED_PG_TIMEOUT", "2", 1);
      std::future<CommandResult> second = std::async(std::launch::async, [&] {
        return run_mapfeed_with_fault(load_arguments(*cluster, database, "append"),
                                      dir.path.string(), {});
      });
      const CommandResult waiting = bounded(second, [&] { kill(child, SIGCONT); });
      unsetenv("MAPFEED_PG_TIMEOUT");
      kill(child, SIGCONT);
      EXPECT_EQ(waiting.exit_code, 1) << waiting.out << waiting.err;
      EXPECT_NE(waiting.err.find("waits for a lock that session " + holder + " holds (user " +
                                 cluster->admin_user + ", application \"mapfeed\""),
                std::string::npos)
          << waiting.err;
      EXPECT_EQ(waiting.out.find("Inserted"), std::string::npos) << waiting.out;
    };
    const CommandResult first = run_mapfeed_with_fault(load_arguments(*cluster, database, "append"),
                                                       dir.path.string(), plan);
    EXPECT_EQ(first.exit_code, 0) << first.out << first.err;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

}  // namespace
