// dBASE tables at the format's limits load on both engines: header and
// record lengths are unsigned 16-bit numbers, so a record may be 65,535
// bytes long and a header may hold some 2,000 field descriptors.
#include <gtest/gtest.h>

#include "e2e/e2e_run.hpp"
#include "support/pg_cluster.hpp"

namespace {

struct WideTable {
  const char* name;
  int fields;
  char type;         // every field is of this type
  int width;         // and of this width
  std::string text;  // the value of every field in row 1
};

const WideTable kWideTables[] = {
    // 255 fields of 254 characters: a record of 64,771 bytes.
    {"longest_records", 255, 'C', 254, std::string(253, 'x') + "y"},
    // 1,100 fields: a header of 35,233 bytes.
    {"most_fields", 1100, 'N', 4, "42"},
};

void write_wide_table(const E2eRun& run, const WideTable& wide) {
  TestTable table;
  for (int i = 1; i <= wide.fields; ++i) {
    table.fields.push_back({"F" + std::to_string(i), wide.type, wide.width, 0});
  }
  table.rows = {std::vector<std::string>(static_cast<std::size_t>(wide.fields), wide.text),
                std::vector<std::string>(static_cast<std::size_t>(wide.fields), "")};
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(2), table);
}

// The last field's value in row 1 and NULL in row 2.
std::string last_field_query(const WideTable& wide) {
  const std::string last = "f" + std::to_string(wide.fields);
  return "SELECT count(*) || ' ' || min(trim(" + last + " || '')) || ' ' || count(" + last +
         ") FROM roads";
}

class WideTableLoad : public testing::TestWithParam<WideTable> {};

TEST_P(WideTableLoad, LoadsOnTheEmbeddedEngine) {
  const WideTable& wide = GetParam();
  E2eRun run;
  write_wide_table(run, wide);
  const CommandResult result = run.run("create");
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("Inserted 2 row(s)."), std::string::npos) << result.out;
  EXPECT_EQ(run.value(last_field_query(wide)), "2 " + wide.text + " 1");
}

TEST_P(WideTableLoad, LoadsOnPostgres) {
  REQUIRE_PG_CLUSTER(cluster);
  const WideTable& wide = GetParam();
  const std::string database = pg_fresh_database(*cluster);
  E2eRun run;
  write_wide_table(run, wide);
  const CommandResult result =
      run_mapfeed({"-o", "create", "-l", "roads,geom", "-f", "roads", "-D", database, "-s",
                   "127.0.0.1:" + std::to_string(cluster->port), "-u", cluster->admin_user, "-p",
                   cluster->admin_password},
                  run.dir.path.string());
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(pg_query_value(*cluster, last_field_query(wide), database), "2 " + wide.text + " 1");
}

INSTANTIATE_TEST_SUITE_P(DbaseLimits, WideTableLoad, testing::ValuesIn(kWideTables),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
