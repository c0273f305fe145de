// The tests' engine (engines/memory/) reached as the product's engines are:
// the registry of the test binary holds it, the target "gis@memory:" picks
// it, and each mode runs the real start-up and database run in a child of
// the test process, which ends as the program ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/run_settings.hpp"
#include "driver/database_run.hpp"
#include "driver/startup.hpp"
#include "driver/statement_preview.hpp"
#include "engines/memory/memory_engine.hpp"
#include "load/run_state.hpp"
#include "shapefile/byte_order.hpp"
#include "sqlclient/connect_target.hpp"
#include "support/in_process_run.hpp"
#include "support/recording_engine.hpp"
#include "support/shapefile_writer.hpp"

namespace {

// The exit code stays -1 when the child ends by a signal instead of exiting.
struct ChildRun {
  int exit_code = -1;
  std::string console;
  std::vector<std::string> calls;  // what reached the memory engine
};

// Calls are separated by NUL characters because the text of one statement can span several lines.
// A file that does not exist gives an empty list.
std::vector<std::string> recorded_calls(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line, '\0');) lines.push_back(line);
  return lines;
}

// mapfeed <arguments> as main runs it, in a child that inherits the script.
ChildRun run_in_child(const InProcessRun& run, std::vector<std::string> arguments) {
  const std::string console_file = run.dir.file("console");
  // Set before the fork, so that parent and child agree on the path.
  memory::calls_file = run.dir.file("calls");
  // Calls left by an earlier child must not be read as this one's, above all when this one records
  // none.
  std::remove(memory::calls_file.c_str());
  // Text still buffered at the fork would exist in both processes and could be written twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // _exit leaves without running the exit handlers inherited from the test process; 99 marks a
    // console that could not be redirected.
    if (std::freopen(console_file.c_str(), "w", stdout) == nullptr) _exit(99);
    // The program name has to go in before the pointers below are taken, since an insertion moves
    // the strings. From then on the vector must not change.
    arguments.insert(arguments.begin(), "mapfeed");
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // argv ends with a null pointer that argc does not count.
    argv.push_back(nullptr);
    parse_command_line(static_cast<int>(arguments.size()), argv.data());
    determine_host_byte_order();
    const CodePage code_page = start_run();
    // With "-o sql" the child ends here, before the database run.
    if (run_settings.mode == "sql") {
      preview_statements();
      end_run(EXIT_SUCCESS);
    }
    // The child must end inside this call. If it came back, it would go on with the parent's lines
    // below and then with the remaining tests.
    run_database(code_page);
  }
  ChildRun result;
  int status = 0;
  // Waiting first means that the console and the calls are complete when they are read.
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  std::ifstream in(console_file);
  result.console.assign(std::istreambuf_iterator<char>(in), {});
  result.calls = recorded_calls(memory::calls_file);
  return result;
}

// Two rows, matching the two inserts or puts in kTwoExecuted and kTwoPut and the "Inserted 2
// row(s)." of the console.
void write_two_points(const InProcessRun& run) {
  TestTable table;
  table.fields = {{"NAME", 'C', 4, 0}};
  table.rows = {{"a"}, {"b"}};
  write_data_set(run.base, shape_type::point,
                 {make_point(shape_type::point, {1, 2}), make_point(shape_type::point, {3, 4})},
                 table);
}

// The database name is the same each time, so the second part of the target alone decides.
TEST(MemoryEngine, TheRegistryGivesItItsOwnTargets) {
  EXPECT_EQ(engine_for_target({"gis", "memory:"}), &memory::engine);
  EXPECT_NE(engine_for_target({"gis", "db.example:5432"}), &memory::engine);
  EXPECT_NE(engine_for_target({"gis", ""}), &memory::engine);
}

// The first line of each call that changes the database or sends rows; the
// lookups and the statements' preparing and freeing are left out.
std::vector<std::string> changes(const std::vector<std::string>& calls) {
  std::vector<std::string> lines;
  for (const std::string& call : calls) {
    // For a call of one line, find gives npos and substr keeps the whole text.
    const std::string line = call.substr(0, call.find('\n'));
    // An "execute" counts as a lookup unless INSERT follows it, so "execute INSERT INTO t" stays
    // and an executed select goes. The match is case-sensitive.
    const bool lookup = line.rfind("execute INSERT", 0) != 0 && line.rfind("execute ", 0) == 0;
    if (!lookup && line.rfind("prepare ", 0) != 0 && line.rfind("free ", 0) != 0) {
      lines.push_back(line);
    }
  }
  return lines;
}

// These lists hold first lines, as changes() cuts them, so a statement that runs on appears here
// without its end.
const std::vector<std::string> kDefine = {"immediate CREATE TABLE t",
                                          "immediate INSERT INTO geometry_columns"};
// Must stay below kDefine: objects of one source file are initialized in order, and this one
// copies its elements.
const std::vector<std::string> kDropAndDefine = {
    "immediate DROP TABLE t;", "immediate DELETE FROM geometry_columns WHERE f_table_name = 't';",
    kDefine[0], kDefine[1]};
const std::vector<std::string> kIndexes = {
    "immediate CREATE UNIQUE INDEX t_ix1 ON t(se_row_id) USING btree;",
    "immediate ALTER TABLE t ADD CONSTRAINT PRIMARY KEY (se_row_id)",
    "immediate CREATE INDEX t_ix2 ON t(g ST_Geometry_ops) USING rtree;",
    "immediate UPDATE STATISTICS FOR TABLE t;"};
// Without a cursor the table is locked first and each row is an execute of its own.
const std::vector<std::string> kTwoExecuted = {"immediate LOCK TABLE t IN EXCLUSIVE MODE;",
                                               "execute INSERT INTO t", "execute INSERT INTO t"};
// With an insert cursor the open comes before the lock, each row is a put, and the flush comes
// before the close.
const std::vector<std::string> kTwoPut = {"open INSERT INTO t",
                                          "immediate LOCK TABLE t IN EXCLUSIVE MODE;",
                                          "put INSERT INTO t",
                                          "put INSERT INTO t",
                                          "flush",
                                          "close"};

struct ModeCase {
  const char* name;
  const char* mode;
  bool cursor;
  std::vector<std::vector<std::string>> steps;  // between connect and disconnect
};

// An init is a create with the old table and its geometry_columns row removed first. An append
// neither defines the table nor builds indexes.
const ModeCase kModes[] = {
    {"create", "create", false, {kDefine, kTwoExecuted, kIndexes}},
    {"create_insert_cursor", "create", true, {kDefine, kTwoPut, kIndexes}},
    {"init", "init", false, {kDropAndDefine, kTwoExecuted, kIndexes}},
    {"init_insert_cursor", "init", true, {kDropAndDefine, kTwoPut, kIndexes}},
    {"append", "append", false, {kTwoExecuted}},
    {"append_insert_cursor", "append", true, {kTwoPut}},
};

TEST(MemoryEngine, RunsEveryMode) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    InProcessRun run(nullptr);
    write_two_points(run);
    // The scripted answers are set in the parent before the fork, and the child works on its
    // inherited copy.
    script_row("select srtext , falsem from spatial_references", {"anything", "0"});
    script_row("select srid from geometry_columns", {"0"});
    std::vector<std::string> arguments = {"-o",     c.mode, "-l",  "t,g", "-f",
                                          run.base, "-D",   "gis", "-s",  "memory:"};
    if (c.cursor) arguments.push_back("-ic");
    const ChildRun child = run_in_child(run, arguments);
    EXPECT_EQ(child.exit_code, 0) << child.console;
    EXPECT_NE(child.console.find("Inserted 2 row(s)."), std::string::npos) << child.console;
    // The whole sequence is compared, so an extra or misplaced change fails as surely as a missing
    // one.
    std::vector<std::string> expected = {"connect gis@memory:"};
    for (const auto& step : c.steps) expected.insert(expected.end(), step.begin(), step.end());
    expected.push_back("disconnect");
    EXPECT_EQ(changes(child.calls), expected);
  }
}

// The preview names no database and reaches no engine.
TEST(MemoryEngine, PreviewReachesNoEngine) {
  InProcessRun run(nullptr);
  write_two_points(run);
  // Neither -D nor -s is given, so the preview has to manage without a target.
  const ChildRun child = run_in_child(run, {"-o", "sql", "-l", "t,g", "-f", run.base});
  EXPECT_EQ(child.exit_code, 0) << child.console;
  EXPECT_NE(child.console.find("CREATE TABLE t"), std::string::npos) << child.console;
  // Compares the unfiltered calls, so even a connect or a lookup would fail.
  EXPECT_EQ(child.calls, std::vector<std::string>{});
}

}  // namespace
