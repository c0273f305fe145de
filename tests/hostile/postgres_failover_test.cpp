// A load through a cluster of a primary and a streaming standby, reached by
// one multi-host URI that lists the standby first: libpq's
// target_session_attrs=read-write finds the primary. When the primary is
// lost in the middle of a load and the standby promoted, the resume that
// docs/resume.md gives, with the same URI, ends in exactly the rows of a
// load that was never interrupted.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/corrupt_data_set.hpp"
#include "support/fault_run.hpp"
#include "support/pg_cluster.hpp"
#include "support/pg_standby_pair.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int kRows = 3000;
constexpr int kInterval = 100;

// A load of ds into `table` through `uri`.
std::vector<std::string> load_arguments(const PgStandbyPair& pair, const std::string& uri,
                                        const char* mode, const std::string& table,
                                        const std::vector<std::string>& more = {}) {
  std::vector<std::string> arguments = {"-o", mode,
                                        "-l", table + ",g",
                                        "-f", "ds",
                                        "-D", pair.primary.database,
                                        "-s", uri,
                                        "-u", pair.primary.admin_user,
                                        "-p", pair.primary.admin_password,
                                        "-c", std::to_string(kInterval)};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

#define REQUIRE_STANDBY_PAIR(pair)                                          \
  if (pg_tests_opted_out()) GTEST_SKIP() << "MAPFEED_SKIP_POSTGRES is set"; \
  PgStandbyPair pair;                                                       \
  ASSERT_EQ(pair.error, "")

TEST(PostgresFailover, AMultiHostUriFindsThePrimaryBehindTheStandby) {
  REQUIRE_STANDBY_PAIR(pair);
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(10));
  // Without the attribute libpq takes the first server that answers.
  const CommandResult on_standby = run_mapfeed_with_fault(
      load_arguments(pair, pg_pair_uri(pair, ""), "create", "t"), dir.path.string(), {});
  EXPECT_EQ(on_standby.exit_code, 1);
  EXPECT_NE(on_standby.err.find("read-only transaction"), std::string::npos) << on_standby.err;

  const CommandResult loaded = run_mapfeed_with_fault(
      load_arguments(pair, pg_pair_uri(pair, "target_session_attrs=read-write"), "create", "t"),
      dir.path.string(), {});
  ASSERT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
  EXPECT_EQ(pg_query_value(pair.primary, "SELECT count(*) FROM t", pair.primary.database), "10");
  ASSERT_TRUE(pg_standby_caught_up(pair));
  EXPECT_EQ(pg_query_value(pair.standby, "SELECT count(*) FROM t", pair.primary.database), "10");
}

// The rows of `table` that `other` does not hold, each compared whole (the
// geometry by its EWKB), and the reverse: "0 0" when the two are the same.
std::string rows_apart(const PgStandbyPair& pair, const std::string& table,
                       const std::string& other) {
  const auto select = [](const std::string& from) {
    return "SELECT se_row_id, name, val, ST_AsEWKB(g) FROM " + from;
  };
  return pg_query_value(pair.standby,
                        "SELECT (SELECT count(*) FROM (" + select(table) + " EXCEPT " +
                            select(other) + ") a) || ' ' || (SELECT count(*) FROM (" +
                            select(other) + " EXCEPT " + select(table) + ") b)",
                        pair.primary.database);
}

// The load is held still at its tenth commit point while the primary goes:
// its piece in flight is lost, and so may be committed pieces that had not
// reached the standby, which the resume from the table's last row loads
// again.
TEST(PostgresFailover, AResumeOnThePromotedStandbyEndsWithEveryRowOnce) {
  REQUIRE_STANDBY_PAIR(pair);
  TempDir dir;
  write_data_set_bytes(dir.file("ds"), sound_data_set(kRows));
  const std::string uri = pg_pair_uri(pair, "target_session_attrs=read-write");
  bool failed_over = false;
  FaultPlan plan;
  plan.watch = [&](pid_t child, const std::string& out) {
    if (failed_over || count_of(out, "Committing after row ") < 10) return;
    failed_over = true;
    kill(child, SIGSTOP);
    // The standby streams behind the primary: on a busy machine it may not
    // yet have the table the create committed, and the resume is then
    // another create. The pieces it lacks are what the test is about.
    EXPECT_TRUE(poll_until([&] {
      return pg_query_value(pair.standby, "SELECT to_regclass('t') IS NOT NULL",
                            pair.primary.database) == "t";
    }));
    EXPECT_TRUE(pg_stop_primary_at_once(pair));
    kill(child, SIGCONT);
  };
  const CommandResult cut =
      run_mapfeed_with_fault(load_arguments(pair, uri, "create", "t"), dir.path.string(), plan);
  ASSERT_TRUE(failed_over);
  EXPECT_EQ(cut.exit_code, 1) << cut.out << cut.err;
  ASSERT_TRUE(pg_promote_standby(pair)) << pair.error;

  const std::string& database = pair.primary.database;
  const int kept = std::stoi(pg_query_value(pair.standby, "SELECT count(*) FROM t", database));
  EXPECT_EQ(kept % kInterval, 0) << kept;
  EXPECT_EQ(pg_query_value(pair.standby, "SELECT coalesce(max(se_row_id), 0) FROM t", database),
            std::to_string(kept));
  RecordProperty("rows_on_the_promoted_standby", kept);

  const CommandResult resumed = run_mapfeed_with_fault(
      load_arguments(pair, uri, "append", "t", {"-b", std::to_string(kept + 1)}), dir.path.string(),
      {});
  ASSERT_EQ(resumed.exit_code, 0) << resumed.out << resumed.err;
  const CommandResult whole =
      run_mapfeed_with_fault(load_arguments(pair, uri, "create", "whole"), dir.path.string(), {});
  ASSERT_EQ(whole.exit_code, 0) << whole.out << whole.err;
  EXPECT_EQ(pg_query_value(pair.standby, "SELECT count(*) FROM t", database),
            std::to_string(kRows));
  EXPECT_EQ(rows_apart(pair, "t", "whole"), "0 0");
}

}  // namespace
