// Memory that runs out in the middle of a load, as under `ulimit -v`: a
// record too large to decode in the memory there is refuses its row like a
// bad record, and the load goes on.
#include <gtest/gtest.h>

#include <fstream>

#include "support/fault_run.hpp"
#include "support/gpkg_query.hpp"
#include "support/pg_cluster.hpp"
#include "support/sanitizer.hpp"
#include "support/shapefile_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

// In bytes: ulimit -v counts units of 1024 bytes, so 100000 becomes 102,400,000.
constexpr long kAddressSpace = 100'000L * 1024;  // ulimit -v 100000

// The ring runs clockwise, which a shapefile reads as an outer ring rather than a hole, and
// repeats its first point to close: five points for each square.
std::vector<TestPoint> square(double x, double y) {
  return {{x, y}, {x, y + 1}, {x + 1, y + 1}, {x + 1, y}, {x, y}};
}

// Row 2 is a polygon of 200,000 squares, 10^6 vertices; rows 1 and 3 are
// one square each.
void write_large_record_data_set(const std::string& base) {
  std::vector<std::vector<TestPoint>> many;
  // A grid 1000 squares wide. The step of 2 leaves a gap of 1 between unit squares, so none touch
  // or overlap: i = 1001 starts at (2, 2).
  for (int i = 0; i < 200'000; ++i) many.push_back(square(2.0 * (i % 1000), 2.0 * (i / 1000)));
  const std::vector<TestShape> shapes = {make_shape(shape_type::polygon, {square(0, 0)}),
                                         make_shape(shape_type::polygon, many),
                                         make_shape(shape_type::polygon, {square(5, 5)})};
  TestTable table{{{"ID", 'N', 4, 0}}, {{"1"}, {"2"}, {"3"}}, {}};
  write_data_set(base, shape_type::polygon, shapes, table);
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty vector.
std::vector<unsigned char> file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reads a big-endian 32-bit number; the caller makes sure that at + 3 is inside the vector. Each
// byte is widened before its shift, since a byte of 128 or more shifted by 24 would overflow an
// int. Bytes 0, 0, 1, 2 give 258.
std::size_t be32_at(const std::vector<unsigned char>& bytes, std::size_t at) {
  return std::size_t{bytes[at]} << 24 | std::size_t{bytes[at + 1]} << 16 |
         std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

struct EngineCase {
  const char* name;
  bool postgres;
};

class OutOfMemory : public testing::TestWithParam<EngineCase> {};

TEST_P(OutOfMemory, ALargeRecordRejectsItsRowAndTheLoadGoesOn) {
  if (kUnderSanitizer) GTEST_SKIP() << "an address space limit does not work with a sanitizer";
  std::vector<std::string> arguments = {"-o", "create", "-l", "t,g", "-f", "ds", "-log", "-D"};
  std::string database = "db";
  const PgCluster* cluster = nullptr;
  if (GetParam().postgres) {
    REQUIRE_PG_CLUSTER(pg);
    // pg is scoped to this block, so the pointer is kept for the query at the end, where null
    // selects the GeoPackage.
    cluster = pg;
    database = pg_fresh_database(*pg);
    arguments.insert(arguments.end(), {database, "-s", "127.0.0.1:" + std::to_string(pg->port),
                                       "-u", pg->admin_user, "-p", pg->admin_password});
  } else {
    arguments.push_back(database);
  }
  TempDir dir;
  write_large_record_data_set(dir.file("ds"));
  FaultPlan plan;
  plan.address_space_limit = kAddressSpace;
  const CommandResult result = run_mapfeed_with_fault(arguments, dir.path.string(), plan);
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("Rejecting row 2 ..."), std::string::npos) << result.out;
  // Tells a refusal for lack of memory from one for a malformed record.
  EXPECT_NE(result.out.find("not enough memory"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("Rejected 1 row(s)."), std::string::npos) << result.out;
  // The rejected record is copied beside the log in pieces, not held whole.
  const std::vector<unsigned char> input = file_bytes(dir.file("ds.shp"));
  const std::vector<unsigned char> index = file_bytes(dir.file("ds.shx"));
  const std::vector<unsigned char> copied = file_bytes(dir.file("ds.rejects.shp"));
  // The index has a 100-byte header, then 8 bytes for each record, so the entry of row 2 starts at
  // 108: its offset, then its content length, both in 16-bit words.
  const std::size_t offset = 2 * be32_at(index, 108), words = be32_at(index, 112);
  // File header, record header and content. This must hold before the comparison below, which
  // starts at byte 108 of the copy.
  ASSERT_EQ(copied.size(), 100 + 8 + 2 * words);
  // Compares the content alone, past the 8-byte record header on both sides.
  EXPECT_TRUE(std::equal(copied.begin() + 108, copied.end(),
                         input.begin() + static_cast<long>(offset) + 8));
  const std::string rows =
      "SELECT group_concat(se_row_id, ',') FROM (SELECT se_row_id FROM t "
      "ORDER BY 1) AS r";
  if (cluster != nullptr) {
    EXPECT_EQ(pg_query_value(*cluster, "SELECT string_agg(se_row_id::text, ',' ORDER BY 1) FROM t",
                             database),
              "1,3");
  } else {
    EXPECT_EQ(query_value(dir.file("db.gpkg"), rows), "1,3");
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, OutOfMemory,
                         testing::Values(EngineCase{"embedded", false},
                                         EngineCase{"postgres", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
