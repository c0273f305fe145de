/*
 * Runs whole loads of a small roads data set against a GeoPackage file and compares console
 * output, log, exit code and the rows left in the table. The load tests vary the commit interval
 * (-c), the insert cursor (-ic) and whether the database keeps a transaction log; an unlogged one
 * has to be made before the load connects. A further test follows the tracing switch through
 * console, log and trace file. Every case builds its own E2eRun.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/e2e_run.hpp"
#include "support/stop_notice_text.hpp"

namespace {

// A database file made without a transaction log, before its first CONNECT.
void make_unlogged(const E2eRun& run) {
  ASSERT_EQ(exec_gpkg(run.gpkg(), kMakeUnlogged), "");
}

// The index steps end the output in the same way on both kinds of database, so both expected lists
// get them appended.
const std::vector<std::string> kIndexLines = {
    "Building B-tree index on column roads.se_row_id.",
    "Defining primary key constraint on column roads.se_row_id.",
    "Building R-tree index on column roads.geom.", "Updating statistics for table roads.",
    "Elapsed time *"};

std::vector<std::string> with_index_lines(std::vector<std::string> lines) {
  lines.insert(lines.end(), kIndexLines.begin(), kIndexLines.end());
  return lines;
}

TEST(Transactions, CommitPointsOnLoggedAndUnloggedDatabases) {
  // With -c 10 and 25 rows the commit points fall after rows 10 and 20; the last five rows go in
  // with the closing "Committing work."
  const std::vector<std::string> logged_lines = with_index_lines(
      {"Beginning transaction.", "Committing after row 10 of 25.", "Committing after row 20 of 25.",
       "Committing work.", "Inserted 25 row(s).", "Rejected 0 row(s)."});
  // Without a log there is nothing to commit, so the same two points show up as progress lines
  // instead.
  const std::vector<std::string> unlogged_lines =
      with_index_lines({"Inserted row 10 of 25.", "Inserted row 20 of 25.", "Inserted 25 row(s).",
                        "Rejected 0 row(s)."});
  for (const bool logged : {true, false}) {
    for (const bool insert_cursor : {false, true}) {
      SCOPED_TRACE(std::string(logged ? "logged" : "unlogged") + (insert_cursor ? " -ic" : ""));
      E2eRun run;
      if (!logged) make_unlogged(run);
      write_roads(run, 25);
      std::vector<std::string> more = {"-c", "10"};
      if (insert_cursor) more.push_back("-ic");
      const CommandResult result = run.run("create", more);
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(result.exit_code, 0);
      EXPECT_EQ(E2eRun::console_of(result), console_lines(logged ? logged_lines : unlogged_lines));
      EXPECT_EQ(run.value("SELECT count(*) FROM roads"), "25");
    }
  }
}

TEST(Transactions, InsertCursorEndsTheLoadAtABadRow) {
  for (const bool logged : {true, false}) {
    SCOPED_TRACE(logged ? "logged" : "unlogged");
    E2eRun run;
    if (!logged) make_unlogged(run);
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 25; ++i) {
      // Row 15 lies in the second piece of ten, rows 11 to 20, so the last commit before it is the
      // one after row 10.
      rows.push_back({"r", i == 15 ? "x1" : std::to_string(i), "1", "20170101", "T"});
    }
    write_data_set(run.dir.file("roads"), shape_type::point, roads_points(25), roads_table(rows));
    const CommandResult result = run.run("create", {"-c", "10", "-ic", "-log"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(before_stop_notice(result.err),
              "\nEnding load job ... re-try loading without -ic flag.\n");
    const std::string ending = logged ? "\nRolling back work to last committed row 10.\n"
                                      : "\nUnlogged database ... unable to rollback work.\n";
    EXPECT_NE(result.out.find("\nError raised while processing row 15 ...\n\n -1213: "),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.substr(result.out.size() - ending.size()), ending);
    const std::string log = run.log();
    EXPECT_NE(log.find("\n@ Ending load job ... re-try loading without -ic flag.\n"),
              std::string::npos);
    // The rows of the committed pieces stay.
    EXPECT_EQ(
        run.value(
            "SELECT min(se_row_id) || '-' || max(se_row_id) FROM roads WHERE se_row_id <= 10"),
        "1-10");
    // The rollback removes rows 11 to 14, which came before the bad row. For the unlogged database
    // no total is checked, since its work cannot be rolled back.
    if (logged) {
      EXPECT_EQ(run.value("SELECT count(*) FROM roads"), "10");
    }
  }
}

TEST(Transactions, RejectedRowsWithoutInsertCursorStayInTheirPiece) {
  E2eRun run;
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= 12; ++i)
    rows.push_back({"r", i == 10 ? "x1" : std::to_string(i), "1", "20170101", "T"});
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(12), roads_table(rows));
  const CommandResult result = run.run("create", {"-c", "5"});
  EXPECT_EQ(result.exit_code, 0);
  // Commit points count the rows read, not the rows inserted: row 10 is the rejected one, and the
  // commit after it still takes place.
  EXPECT_NE(result.out.find("\nCommitting after row 10 of 12.\n"), std::string::npos);
  EXPECT_NE(result.out.find("\nInserted 11 row(s).\n\nRejected 1 row(s).\n"), std::string::npos);
  EXPECT_EQ(
      run.value("SELECT group_concat(se_row_id) FROM (SELECT se_row_id FROM roads ORDER BY 1)"),
      "1,2,3,4,5,6,7,8,9,11,12");
}

std::string file_text(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(Tracing, SwitchesOnBeforeTheTableIsDefinedAndNeverShowsThePassword) {
  E2eRun run;
  write_roads(run, 2);
  const CommandResult result =
      run.run("create", {"-trc", "roads.trc,2", "-log", "-u", "loader", "-p", "pw-Zq81x"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_code, 0);
  // With position 0, rfind can match at the very start alone, so this tests that the output begins
  // with the tracing line.
  EXPECT_EQ(
      result.out.rfind(
          "\nDorvane tracing enabled: file roads.trc, level 2\n\nBeginning transaction.\n", 0),
      0u)
      << result.out;
  const std::string log = run.log();
  // A missing tracing line gives npos, the largest position, and so fails the comparison as well.
  EXPECT_LT(log.find("\n@ Dorvane tracing enabled: file roads.trc, level 2\n"),
            log.find("Executing CREATE TABLE"));
  const std::string trace = file_text(run.dir.file("roads.trc"));
  EXPECT_NE(trace.find("roads"), std::string::npos);
  for (const std::string& text : {result.out, log, trace}) {
    EXPECT_EQ(text.find("pw-Zq81x"), std::string::npos);
  }
}

}  // namespace
