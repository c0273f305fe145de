// Rows that fail on the server in a PostgreSQL load without an insert
// cursor: each is rejected alone, with the server's message, in row order
// and before its piece's commit line, and every other row loads. The rows
// travel in batches, so the cases put failures where batches and pieces
// begin and end, and mix the three ways a row fails: a CHECK the user added
// (found by the server in a batch), a text too long for its column (refused
// by the runtime, then sent alone for the server's own message) and a date
// that is no date (refused by the row loop before it reaches the engine).
// Two cases give the server's error another shape: a deferred constraint,
// and a statement timeout that a batch meets and a row alone does not.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_run.hpp"
#include "support/fault_run.hpp"
#include "support/pg_cluster.hpp"

namespace {

// How the table refuses the case's rows beyond the narrow name: a CHECK, or
// a foreign key checked at COMMIT; and whether a trigger makes every row
// slow enough that a batch of them meets the role's statement timeout.
enum class Refusal { check, deferred_key };

struct RejectCase {
  const char* name;
  int rows;
  int commit_interval;
  std::set<int> refused;         // fail the table's CHECK
  std::set<int> too_long = {};   // name too long for the column
  std::set<int> bad_dates = {};  // DAY is not a date
  Refusal refusal = Refusal::check;
  bool slow_rows = false;
};

std::set<int> every(int step, int rows, std::set<int> more = {}) {
  for (int row = step; row <= rows; row += step) more.insert(row);
  return more;
}

std::set<int> range(int first, int last) {
  std::set<int> rows;
  for (int row = first; row <= last; ++row) rows.insert(row);
  return rows;
}

// Pieces of 4 rows over 10 rows end after rows 4, 8 and 10; a batch holds at
// most 1,000 rows, so the larger cases have batches inside a piece and a
// piece inside a batch's limit.
const RejectCase kCases[] = {
    {"first_of_each_piece", 10, 4, {1, 5, 9}},
    {"last_of_each_piece", 10, 4, {4, 8, 10}},
    {"two_adjacent", 10, 4, {2, 3}},
    {"a_whole_piece", 10, 4, range(5, 8)},
    {"every_row", 10, 4, range(1, 10)},
    {"pieces_of_one_row", 6, 1, {1, 3, 4}},
    {"last_partial_piece", 10, 4, {9}},
    {"mixed_with_refusals_before_the_server", 10, 4, {2, 7}, {3, 8}, {4, 9}},
    {"around_batch_ends",
     2500,
     1500,
     every(97, 2500, {1, 999, 1000, 1001, 1500, 1501, 2500}),
     {998, 2002},
     {1002}},
    {"deferred_foreign_key", 10, 4, {2, 4, 7}, {}, {}, Refusal::deferred_key},
    {"statement_timeout_in_batches", 300, 1000, {7, 260}, {}, {}, Refusal::check, true},
};

std::string server_of(const PgCluster& cluster) {
  return "127.0.0.1:" + std::to_string(cluster.port);
}

std::vector<std::string> load_arguments(const PgCluster& cluster, const std::string& database,
                                        const std::string& mode, int commit_interval,
                                        std::vector<std::string> more = {}) {
  std::vector<std::string> arguments = {"-o", mode,
                                        "-l", "roads,geom",
                                        "-f", "roads",
                                        "-D", database,
                                        "-s", server_of(cluster),
                                        "-u", cluster.admin_user,
                                        "-p", cluster.admin_password,
                                        "-c", std::to_string(commit_interval)};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

void write_case_data(const E2eRun& run, const RejectCase& c) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= c.rows; ++i) {
    const std::string n = std::to_string(i);
    rows.push_back({c.too_long.contains(i) ? "toolong" : "r" + n, std::to_string(i % 100),
                    n + ".500", c.bad_dates.contains(i) ? "2017x101" : "20170101", "T"});
  }
  write_data_set(run.dir.file("roads"), shape_type::point,
                 roads_points(static_cast<std::size_t>(c.rows)), roads_table(rows));
}

// An empty table of mapfeed's making for the load, with the user's CHECK
// and a narrower name.
void prepare_table(const PgCluster& cluster, const std::string& database, const E2eRun& run,
                   const RejectCase& c) {
  const CommandResult made =
      run_mapfeed(load_arguments(cluster, database, "create", c.commit_interval, {"-e", "1"}),
                  run.dir.path.string());
  ASSERT_EQ(made.exit_code, 0) << made.out << made.err;
  std::string refused = "0";
  for (int row : c.refused) refused += "," + std::to_string(row);
  std::string sql = "TRUNCATE roads; ALTER TABLE roads ALTER COLUMN name TYPE varchar(6); ";
  if (c.refusal == Refusal::check) {
    sql += "ALTER TABLE roads ADD CONSTRAINT refused CHECK (se_row_id NOT IN (" + refused + "));";
  } else {
    sql += "CREATE TABLE allowed AS SELECT g AS n FROM generate_series(1, " +
           std::to_string(c.rows) + ") g WHERE g NOT IN (" + refused +
           "); ALTER TABLE allowed ADD PRIMARY KEY (n); ALTER TABLE roads ADD CONSTRAINT refused "
           "FOREIGN KEY (se_row_id) REFERENCES allowed DEFERRABLE INITIALLY DEFERRED;";
  }
  if (c.slow_rows) {
    // 4 ms a row: a batch of 250 takes a second, a row alone far less than
    // the timeout.
    sql +=
        "CREATE FUNCTION slow_row() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "PERFORM pg_sleep(0.004); RETURN NEW; END $$; CREATE TRIGGER slow BEFORE INSERT ON "
        "roads FOR EACH ROW EXECUTE FUNCTION slow_row(); ALTER ROLE " +
        cluster.admin_user + " IN DATABASE " + database + " SET statement_timeout = '200ms';";
  }
  pg_query_value(cluster, sql, database);
}

// The console lines that tell the rows' fate: each rejection with the first
// words of its message (the code and the failing row's values left out),
// the commit points and the counts.
std::string outline_of(const std::string& console) {
  std::istringstream lines(console);
  std::string outline;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("@ ", 0) == 0) line.erase(0, 2);  // the log's time stamp
    if (line.rfind("Rejecting row ", 0) == 0) {
      std::string message;
      while (message.empty() && std::getline(lines, message)) {
      }
      message = message.substr(message.find(": ") + 2);
      message = message.substr(0, message.find(" ("));
      outline += line + " " + message + "\n";
    } else if (line.rfind("Committing ", 0) == 0 || line.rfind("Inserted ", 0) == 0 ||
               line.rfind("Rejected ", 0) == 0) {
      outline += line + "\n";
    }
  }
  return outline;
}

std::string expected_outline(const RejectCase& c) {
  std::string outline;
  int rejected = 0;
  const std::string of = " of " + std::to_string(c.rows) + ".\n";
  for (int row = 1; row <= c.rows; ++row) {
    const std::string head = "Rejecting row " + std::to_string(row) + " ... ";
    if (c.bad_dates.contains(row)) {
      outline += head + "Value '2017x101' of date field DAY is not a date of the form yyyymmdd\n";
    } else if (c.too_long.contains(row)) {
      outline += head + "value too long for type character varying(6)\n";
    } else if (c.refused.contains(row)) {
      outline += head + (c.refusal == Refusal::check
                             ? "new row for relation \"roads\" violates check constraint "
                               "\"refused\"\n"
                             : "insert or update on table \"roads\" violates foreign key "
                               "constraint \"refused\"\n");
    }
    const bool failed =
        c.bad_dates.contains(row) || c.too_long.contains(row) || c.refused.contains(row);
    rejected += failed ? 1 : 0;
    if (row % c.commit_interval == 0) outline += "Committing after row " + std::to_string(row) + of;
  }
  return outline + "Committing work.\nInserted " + std::to_string(c.rows - rejected) +
         " row(s).\nRejected " + std::to_string(rejected) + " row(s).\n";
}

std::string expected_rows(const RejectCase& c) {
  std::string rows;
  for (int row = 1; row <= c.rows; ++row) {
    if (c.bad_dates.contains(row) || c.too_long.contains(row) || c.refused.contains(row)) continue;
    rows += (rows.empty() ? "" : ",") + std::to_string(row) + ":r" + std::to_string(row);
  }
  return rows.empty() ? "NULL" : rows;
}

class PostgresRejectedRows : public testing::TestWithParam<RejectCase> {};

TEST_P(PostgresRejectedRows, AreRejectedAloneInRowOrder) {
  REQUIRE_PG_CLUSTER(cluster);
  const RejectCase& c = GetParam();
  const std::string database = pg_fresh_database(*cluster);
  E2eRun run;
  write_case_data(run, c);
  prepare_table(*cluster, database, run, c);
  const CommandResult result =
      run_mapfeed(load_arguments(*cluster, database, "append", c.commit_interval, {"-log"}),
                  run.dir.path.string());
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(outline_of(result.out), expected_outline(c)) << result.out;
  EXPECT_EQ(outline_of(run.log()), expected_outline(c));
  EXPECT_EQ(
      pg_query_value(*cluster,
                     "SELECT string_agg(se_row_id || ':' || rtrim(name), ',' ORDER BY se_row_id) "
                     "FROM roads",
                     database),
      expected_rows(c));
}

INSTANTIATE_TEST_SUITE_P(Cases, PostgresRejectedRows, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Killed while the server still works on a piece's rows (a trigger holds
// row 15 of the second piece), the load leaves exactly the first piece.
TEST(PostgresRejectedRows, KillInTheMiddleOfAPieceKeepsTheCommittedPieces) {
  REQUIRE_PG_CLUSTER(cluster);
  const RejectCase c{"killed", 30, 10, {3, 12}};
  const std::string database = pg_fresh_database(*cluster);
  E2eRun run;
  write_case_data(run, c);
  prepare_table(*cluster, database, run, c);
  pg_query_value(*cluster,
                 "CREATE FUNCTION hold_row() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "IF NEW.se_row_id = 15 THEN PERFORM pg_sleep(60); END IF; RETURN NEW; END $$; "
                 "CREATE TRIGGER hold BEFORE INSERT ON roads FOR EACH ROW EXECUTE FUNCTION "
                 "hold_row()",
                 database);
  const std::string held =
      "SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep' AND datname = '" +
      database + "'";
  FaultPlan plan;
  bool killed = false;
  plan.watch = [&](pid_t child, const std::string& out) {
    if (killed || out.find("Committing after row 10 ") == std::string::npos) return;
    for (int tries = 0; tries < 600 && pg_query_value(*cluster, held) == "0"; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, SIGKILL);
    killed = true;
  };
  const CommandResult result = run_mapfeed_with_fault(
      load_arguments(*cluster, database, "append", c.commit_interval), run.dir.path.string(), plan);
  pg_query_value(*cluster,
                 "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE "
                 "wait_event = 'PgSleep' AND datname = '" +
                     database + "'");
  EXPECT_EQ(result.exit_code, 128 + SIGKILL) << result.out << result.err;
  EXPECT_EQ(outline_of(result.out),
            "Rejecting row 3 ... new row for relation \"roads\" violates check constraint "
            "\"refused\"\nCommitting after row 10 of 30.\n");
  EXPECT_EQ(pg_query_value(*cluster,
                           "SELECT string_agg(se_row_id::text, ',' ORDER BY se_row_id) FROM roads",
                           database),
            "1,2,4,5,6,7,8,9,10");
}

}  // namespace
