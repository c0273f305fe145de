// A load that stops after a commit (a signal, a fatal error) prints the
// commands that finish it, and those commands, pasted into a shell as
// printed, leave the table, its indexes and its statistics as an
// uninterrupted load makes them.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "e2e/load_target.hpp"
#include "support/fault_run.hpp"

namespace {

// Enough rows that a signal sent once a commit line shows lands long before
// the load would end.
constexpr int kRows = 3000;

struct Stop {
  const char* name;
  std::vector<std::string> more;  // after -o create -l roads,geom -f roads and the target
  int signal;                     // 0 for none
  const char* signal_after;       // a commit line: the piece before it is committed
  int refused_from;               // the first refused row, see refused_row
  int exit_code;
  const char* first_line;  // what standard error starts with
};

const Stop kStops[] = {
    {"sigint",
     {"-c", "10"},
     SIGINT,
     "Committing after row 150 ",
     100,
     128 + SIGINT,
     "\nInterrupted.\n"},
    // The refused rows come long after the signal: they would end the load
    // under -ic.
    {"sigterm_insert_cursor",
     {"-c", "10", "-ic"},
     SIGTERM,
     "Committing after row 20 ",
     2500,
     128 + SIGTERM,
     "\nTerminated.\n"},
    {"refused_row_under_insert_cursor",
     {"-c", "10", "-ic", "-log"},
     0,
     "",
     100,
     1,
     "\nEnding load job ... re-try loading without -ic flag.\n"},
};

// Rows whose date is no date: refused alone without -ic, the end of a load
// with it. Over 400 rows from `from`, every tenth ends a commit piece
// refused, so that a resume must begin at that row again for the row
// numbers to run on, and the fifth after `from` is refused inside a piece.
bool refused_row(int row, int from) {
  return row == from + 5 || (row >= from && row < from + 400 && row % 10 == 0);
}

void write_refusing_roads(const E2eRun& run, int refused_from) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= kRows; ++i) {
    rows.push_back({"road " + std::to_string(i), std::to_string(i % 7), std::to_string(i) + ".5",
                    refused_row(i, refused_from) ? "20171399" : "20170101",
                    i % 2 == 0 ? "T" : "F"});
  }
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(kRows), roads_table(rows));
}

class StoppedLoad : public testing::TestWithParam<std::tuple<Stop, Engine>> {};

std::vector<std::string> create_arguments(const LoadTarget& target,
                                          const std::vector<std::string>& more) {
  std::vector<std::string> arguments = {"-o", "create", "-l", "roads,geom", "-f", "roads"};
  arguments.insert(arguments.end(), target.arguments.begin(), target.arguments.end());
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The indented lines of the notice: the commands, one a line.
std::vector<std::string> printed_commands(const std::string& err) {
  std::vector<std::string> commands;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("    ")) commands.push_back(line.substr(4));
  }
  return commands;
}

// The command as a user pastes it, with the password the placeholder names
// in the environment.
CommandResult run_in_shell(const std::string& command, const LoadTarget& target,
                           const E2eRun& run) {
  std::string password;
  for (std::size_t i = 0; i + 1 < target.arguments.size(); ++i) {
    if (target.arguments[i] == "-p") password = target.arguments[i + 1];
  }
  return run_command("/bin/sh",
                     {"-c", "PGPASSWORD='" + password + "'; export PGPASSWORD; " + command},
                     run.dir.path.string());
}

// Runs the commands a stopped load printed, as a user would: in order, and
// when one of them stops in its turn, the commands it printed instead.
void run_printed_commands(const std::string& err, const LoadTarget& target, const E2eRun& run,
                          int rounds_left) {
  const std::vector<std::string> commands = printed_commands(err);
  ASSERT_FALSE(commands.empty()) << err;
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const CommandResult next = run_in_shell(command, target, run);
    if (next.exit_code == 0) continue;
    ASSERT_GT(rounds_left, 0) << next.out << next.err;
    run_printed_commands(next.err, target, run, rounds_left - 1);
    return;
  }
}

// Every row of roads with every column, one a line, in row order.
std::string table_rows(const LoadTarget& target) {
  if (target.engine == Engine::embedded) {
    return target.value(
        "SELECT group_concat(se_row_id || '|' || name || '|' || lanes || '|' || len || '|' || "
        "day || '|' || ok || '|' || hex(geom), char(10)) "
        "FROM (SELECT * FROM roads ORDER BY se_row_id)");
  }
  return target.value(
      "SELECT string_agg(se_row_id || '|' || name || '|' || lanes || '|' || len || '|' || day || "
      "'|' || ok || '|' || ST_AsEWKT(geom), chr(10) ORDER BY se_row_id) FROM roads");
}

// The first line where two tables' rows differ, "" when none does.
std::string first_difference(const std::string& rows, const std::string& expected) {
  std::istringstream got(rows);
  std::istringstream want(expected);
  std::string a;
  std::string b;
  while (true) {
    const bool more_a = static_cast<bool>(std::getline(got, a));
    const bool more_b = static_cast<bool>(std::getline(want, b));
    if (!more_a && !more_b) return "";
    if (!more_a || !more_b || a != b) return "row " + a + " where " + b + " was expected";
  }
}

}  // namespace

TEST_P(StoppedLoad, PrintsCommandsThatFinishItAsIfUninterrupted) {
  const auto& [stop, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  E2eRun whole_run;
  write_refusing_roads(whole_run, stop.refused_from);
  const LoadTarget whole = load_target(whole_run, engine);
  ASSERT_FALSE(whole.arguments.empty());
  const CommandResult uninterrupted =
      run_mapfeed(create_arguments(whole, {"-c", "10"}), whole_run.dir.path.string());
  ASSERT_EQ(uninterrupted.exit_code, 0) << uninterrupted.out << uninterrupted.err;

  E2eRun run;
  write_refusing_roads(run, stop.refused_from);
  const LoadTarget target = load_target(run, engine);
  FaultPlan plan;
  bool sent = false;
  plan.watch = [&](pid_t child, const std::string& out) {
    if (stop.signal == 0 || sent || out.find(stop.signal_after) == std::string::npos) {
      return;
    }
    sent = true;
    kill(child, stop.signal);
  };
  const CommandResult stopped =
      run_mapfeed_with_fault(create_arguments(target, stop.more), run.dir.path.string(), plan);
  ASSERT_EQ(stopped.exit_code, stop.exit_code) << stopped.out << stopped.err;
  EXPECT_TRUE(stopped.err.starts_with(stop.first_line)) << stopped.err;
  EXPECT_NE(stopped.err.find("\nThe last committed row is "), std::string::npos) << stopped.err;
  const std::vector<std::string> commands = printed_commands(stopped.err);
  ASSERT_FALSE(commands.empty()) << stopped.err;
  // A create's rows and then its indexes, with the switches that name them.
  ASSERT_EQ(commands.size(), 2u) << stopped.err;
  EXPECT_EQ(commands[0].find(MAPFEED_BINARY " -o append "), 0u) << commands[0];
  EXPECT_EQ(commands.back().find(MAPFEED_INDEX_BINARY " -l roads,geom -D "), 0u) << commands.back();
  // The refused row would end an append under -ic as it ended this load.
  if (stop.exit_code == 1) {
    EXPECT_EQ(commands[0].find(" -ic"), std::string::npos) << commands[0];
  }
  run_printed_commands(stopped.err, target, run, 2);
  EXPECT_EQ(first_difference(table_rows(target), table_rows(whole)), "");
  EXPECT_EQ(table_indexes(target, "roads"), table_indexes(whole, "roads"));
}

INSTANTIATE_TEST_SUITE_P(Stops, StoppedLoad,
                         testing::Combine(testing::ValuesIn(kStops),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         engine_case_name<Stop>);
