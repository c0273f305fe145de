// Records that the .shp and the .dbf do not share: counts that differ are
// said before the load, and records the dBASE table marks as deleted are
// passed over and counted, their row numbers left unused.
#include <gtest/gtest.h>

#include "e2e/e2e_run.hpp"
#include "support/pg_cluster.hpp"

namespace {

// Each part must occur in `text`, in this order.
void expect_in_order(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << part << "\n"
                                        << text;
    at = found + part.size();
  }
}

TEST(RecordCounts, ThatDifferAreReportedBeforeTheLoad) {
  E2eRun run;
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= 4; ++i) rows.push_back({"road " + std::to_string(i)});
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(6), roads_table(rows));
  const CommandResult result = run.run("create", {"-log"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  const std::string message =
      "Record counts differ: roads.shx holds 6 record(s), roads.dbf holds 4.";
  expect_in_order(result.out, {message, "Beginning transaction.", "Inserted 4 row(s)."});
  expect_in_order(run.log(), {"Header info from roads.shx", "\n@ " + message + "\n",
                              "Executing CREATE TABLE roads"});
}

struct DeletedCase {
  const char* name;
  bool postgres;
  std::vector<std::string> more;
  std::vector<std::string> console;  // in this order
};

const DeletedCase kDeletedCases[] = {
    {"embedded",
     false,
     {"-c", "2"},
     {"Committing after row 2 of 5.", "Committing after row 4 of 5.", "Committing work.",
      "Inserted 3 row(s).", "Rejected 0 row(s).", "Skipped 2 deleted record(s).",
      "Building B-tree index"}},
    {"embedded_insert_cursor",
     false,
     {"-ic"},
     {"Inserted 3 row(s).", "Rejected 0 row(s).", "Skipped 2 deleted record(s)."}},
    {"postgres",
     true,
     {},
     {"Inserted 3 row(s).", "Rejected 0 row(s).", "Skipped 2 deleted record(s)."}},
};

class DeletedRecords : public testing::TestWithParam<DeletedCase> {};

TEST_P(DeletedRecords, AreSkippedCountedAndLeaveGaps) {
  const DeletedCase& c = GetParam();
  E2eRun run;
  TestTable table = roads_table({});
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    table.rows.push_back({"road " + n, n, n + ".500", "2017010" + n, "T"});
  }
  table.deleted = {false, true, false, true, false};
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(5), table);
  const char* const rows =
      "SELECT string_agg(se_row_id || ':' || trim(name), ',' ORDER BY se_row_id) FROM roads";
  std::vector<std::string> arguments = c.more;
  CommandResult result;
  std::string loaded;
  if (c.postgres) {
    REQUIRE_PG_CLUSTER(cluster);
    const std::string database = pg_fresh_database(*cluster);
    arguments.insert(arguments.begin(),
                     {"-o", "create", "-l", "roads,geom", "-f", "roads", "-D", database, "-s",
                      "127.0.0.1:" + std::to_string(cluster->port), "-u", cluster->admin_user, "-p",
                      cluster->admin_password});
    result = run_mapfeed(arguments, run.dir.path.string());
    loaded = pg_query_value(*cluster, rows, database);
  } else {
    result = run.run("create", arguments);
    loaded = run.value(
        "SELECT group_concat(r, ',') FROM (SELECT se_row_id || ':' || trim(name) "
        "AS r FROM roads ORDER BY se_row_id)");
  }
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  expect_in_order(result.out, c.console);
  // Passing over a deleted record's shape must land on the next record's
  // header, not in the skipped content where the index has to find it again.
  EXPECT_EQ(result.out.find("gap found"), std::string::npos) << result.out;
  EXPECT_EQ(loaded, "1:road 1,3:road 3,5:road 5");
}

INSTANTIATE_TEST_SUITE_P(RecordCounts, DeletedRecords, testing::ValuesIn(kDeletedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
