/*
 * Drives the embedded SQLite engine through the client's SQL calls and then checks what it left in
 * the GeoPackage file. Statements go in by immediate execution or through a prepared statement
 * with a descriptor, sqlcode() and sqlstate() tell how the last one ended, and query() reads the
 * stored result back as text. Many tests disconnect before they look, because extents and unlogged
 * groups are settled by then. The tests cover the catalogue, type conversion, the R-tree index,
 * transactions on a full disk, lock waits, files of other writers, and tracing.
 */
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "base/datetime.hpp"
#include "base/text_encoding.hpp"
#include "engines/embedded/embedded_fixture.hpp"
#include "engines/postgres/postgres_text_input.hpp"
#include "sqlclient/client_code_page.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "support/fault_run.hpp"
#include "support/gpkg_query.hpp"
#include "support/scoped_environment.hpp"
#include "support/shape_records.hpp"
#include "support/shapefile_writer.hpp"

namespace {

// The column order fixes the descriptor items used throughout: se_row_id is item 1, name item 2,
// and so on to paved as item 9 and geom as item 10. The types differ so that one row exercises
// many conversions. The storage clauses at the end belong to the client's SQL dialect, not to
// SQLite's.
constexpr const char* kCreateRoads =
    "CREATE TABLE roads\n(\n\tse_row_id integer not null,\n\tname char(10),\n\tlanes smallint,"
    "\n\tcars integer,\n\tlength decimal(10,2),\n\tcode decimal(12,0),\n\tratio float,"
    "\n\tbuilt date,\n\tpaved boolean,\n\tgeom ST_MultiPoint\n) IN dbs1 PUT geom IN (sb1, sb2)"
    " EXTENT SIZE 32 NEXT SIZE 16;";
// Registers the layer under geometry type 7 and srid 4326. The type has to agree with the
// ST_MultiPoint column; the layer test reads it back as MULTIPOINT, and USER as mapfeed.
constexpr const char* kRegisterRoads =
    "INSERT INTO geometry_columns\n(\n        f_table_catalog,\n        f_table_schema,\n"
    "        f_table_name,\n        f_geometry_column,\n        geometry_type,\n        srid\n)\n"
    "VALUES ('gis', USER, 'roads', 'geom', 7, 4326);";
// The ten placeholders follow the column order of the table, so a placeholder's position is also
// its descriptor item.
constexpr const char* kInsertRoads =
    "INSERT INTO roads\n(\n\tse_row_id,\n\tname,\n\tlanes,\n\tcars,\n\tlength,\n\tcode,"
    "\n\tratio,\n\tbuilt,\n\tpaved,\n\tgeom\n)\nVALUES(?,?,?,?,?,?,?,?,?,?);";

std::string file_text(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Rows go in through one prepared INSERT and its descriptor, as a load does.
class RoadsTest : public EmbeddedTest {
 protected:
  // The order matters: the table has to exist before the INSERT on it is prepared, and the
  // descriptor can be described from the statement only after that.
  void SetUp() override {
    EmbeddedTest::SetUp();
    connect();
    run(kCreateRoads);
    run(kRegisterRoads);
    sql_prepare("istmt", kInsertRoads);
    ASSERT_EQ(sqlcode(), 0) << last_error();
    // One item for each of the ten placeholders.
    sql_allocate_descriptor("idesc", 10);
    sql_describe_input("istmt", "idesc");
    ASSERT_EQ(sqlcode(), 0) << last_error();
    // A single buffer serves all rows of a test. Its 32768 bytes are the upper limit for a
    // geometry payload, since insert_row copies into it without a check of its own.
    ASSERT_EQ(dbk_var_alloc(&geometry, 32768), 0);
  }
  // Some tests have already freed the statement, dropped the descriptor or disconnected when this
  // runs, so the calls here may find nothing left to release. The error they might set is not
  // looked at.
  void TearDown() override {
    sql_free_statement("istmt");
    sql_deallocate_descriptor("idesc");
    dbk_var_dealloc(&geometry);
    EmbeddedTest::TearDown();
  }
  // Sets row id, the texts of the attribute items (nullptr: NULL) and a
  // multipoint, then inserts.
  void insert_row(std::int32_t row_id, const std::vector<const char*>& texts,
                  const std::vector<TestPoint>& points = {{1, 2}, {3, 4}}) {
    sql_set_descriptor_value("idesc", 1, 0, HostType::int32, &row_id);
    // Text i goes to item i + 2, because item 1 is the row id: eight texts fill items 2 to 9 and
    // leave item 10 for the geometry. A shorter list would leave the values of the previous row in
    // the remaining items.
    for (std::size_t i = 0; i < texts.size(); ++i) {
      sql_set_descriptor_value("idesc", static_cast<int>(i) + 2, texts[i] == nullptr ? -1 : 0,
                               HostType::text, texts[i]);
    }
    // Shape type 8 is the multipoint of the shapefile format. The srid matches the one the layer
    // is registered with.
    std::vector<unsigned char> payload =
        geometry_payload(4326, shape_content(make_shape(8, {points})));
    std::memcpy(geometry.data, payload.data(), payload.size());
    // The buffer keeps its full capacity, so the length has to be set for every row; otherwise the
    // size of the previous geometry would still hold.
    dbk_var_setlen(&geometry, static_cast<std::int32_t>(payload.size()));
    sql_set_descriptor_value("idesc", 10, 0, HostType::var_buffer, &geometry);
    // The outcome is left in sqlcode() for the caller, which lets tests of refused rows use the
    // same helper as tests of good ones.
    sql_execute_using("istmt", "idesc");
  }
  DbkVar geometry;
};

TEST_F(EmbeddedTest, ConnectMakesAGeoPackageWithTheCatalogue) {
  connect();
  // The SQLSTATE after CONNECT tells the two kinds of database apart: 01I01 for this one with
  // transactions, 00000 for the unlogged one in the next test.
  EXPECT_STREQ(sqlstate(), "01I01");
  sql_disconnect();
  ASSERT_EQ(sqlcode(), 0);
  // 1196444487 is 0x47504B47, the ASCII letters GPKG by which a GeoPackage identifies itself. The
  // user version 10201 stands for GeoPackage 1.2.1.
  EXPECT_EQ(query("PRAGMA application_id"), "1196444487");
  EXPECT_EQ(query("PRAGMA user_version"), "10201");
  // group_concat promises no order of its own; the sorted subquery makes the joined text
  // comparable with a fixed string.
  EXPECT_EQ(query("SELECT group_concat(srs_id) FROM (SELECT srs_id FROM gpkg_spatial_ref_sys "
                  "ORDER BY srs_id)"),
            "-1,0,4326");
  EXPECT_EQ(query("SELECT group_concat(srid) FROM (SELECT srid FROM spatial_references WHERE "
                  "srid IN (0, 3857, 4258, 4267, 4269, 4326, 32633, 27700) ORDER BY srid)"),
            "0,3857,4258,4267,4269,4326,27700,32633");
  // One row per statement of the seed file: none of them failed.
  EXPECT_EQ(query("SELECT count(*) FROM spatial_references"), "1060");
  EXPECT_EQ(query("SELECT falsem FROM spatial_references WHERE srid = 0"), "0.0");
  // The .prj file may end in line breaks that the stored srtext does not have, so they are cut off
  // before the comparison.
  std::string nc_prj = file_text(std::string(MAPFEED_SOURCE_DIR) + "/data/nc.prj");
  while (!nc_prj.empty() && (nc_prj.back() == '\n' || nc_prj.back() == '\r')) nc_prj.pop_back();
  EXPECT_EQ(query("SELECT srtext FROM spatial_references WHERE srid = 4267"), nc_prj);
  EXPECT_EQ(query("SELECT count(*) FROM geometry_columns"), "0");
  // A second CONNECT finds the catalogue and leaves it as it is.
  connect();
  EXPECT_STREQ(sqlstate(), "01I01");
}

TEST_F(EmbeddedTest, UnloggedDatabaseRunsWithoutJournalOrTransactions) {
  // As a user makes one with the sqlite3 shell, before the first load.
  ASSERT_EQ(exec_gpkg(path, kMakeUnlogged), "");
  connect();
  EXPECT_STREQ(sqlstate(), "00000");
  // There is no transaction to begin without a log, and BEGIN WORK says so rather than passing
  // silently.
  sql_begin_work();
  EXPECT_EQ(sqlcode(), kSqlInvalidState);
  run("CREATE TABLE t (se_row_id integer not null, g ST_Point);");
  run("INSERT INTO geometry_columns (f_table_catalog, f_table_schema, f_table_name, "
      "f_geometry_column, geometry_type, srid) VALUES ('gis', USER, 't', 'g', 1, 0);");
  // LOCK TABLE is accepted here although no BEGIN WORK came before it.
  run("LOCK TABLE t IN EXCLUSIVE MODE;");
  sql_prepare("istmt", "INSERT INTO t (se_row_id, g) VALUES (?, ?);");
  sql_allocate_descriptor("idesc", 2);
  sql_describe_input("istmt", "idesc");
  DbkVar var;
  std::vector<unsigned char> payload = geometry_payload(0, shape_content(make_point(1, {5, 6})));
  // The variable borrows the vector's memory instead of allocating its own. The payload must
  // therefore outlive the loop, and there is no dbk_var_dealloc at the end.
  var.data = payload.data();
  var.capacity = var.length = static_cast<std::int32_t>(payload.size());
  for (std::int32_t row = 1; row <= 3; ++row) {
    sql_set_descriptor_value("idesc", 1, 0, HostType::int32, &row);
    sql_set_descriptor_value("idesc", 2, 0, HostType::var_buffer, &var);
    sql_execute_using("istmt", "idesc");
    ASSERT_EQ(sqlcode(), 0) << last_error();
  }
  sql_free_statement("istmt");
  sql_deallocate_descriptor("idesc");
  // The unlogged rows are checked after DISCONNECT, since the group they form has no COMMIT and
  // ends there.
  sql_disconnect();
  ASSERT_EQ(sqlcode(), 0);
  EXPECT_EQ(query("SELECT count(*) FROM t"), "3");
  // All three rows hold the point (5, 6), so the extent's smallest x is 5 and its largest y is 6.
  EXPECT_EQ(query("SELECT min_x || ' ' || max_y FROM gpkg_contents WHERE table_name = 't'"),
            "5.0 6.0");
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

TEST_F(EmbeddedTest, LayerStatementsLeaveTheirGeoPackageRows) {
  connect();
  run(kCreateRoads);
  // Lists name, mapped type, primary key flag and not-null flag. The row id, declared as a plain
  // "integer not null", becomes the INTEGER primary key; decimal(10,2) turns into REAL, while
  // decimal(12,0), having no fraction, turns into INTEGER.
  EXPECT_EQ(query("SELECT group_concat(name || ' ' || type || ' ' || pk || ' ' || \"notnull\", "
                  "', ') FROM pragma_table_info('roads')"),
            "se_row_id INTEGER 1 1, name TEXT(10) 0 0, lanes SMALLINT 0 0, cars MEDIUMINT 0 0, "
            "length REAL 0 0, code INTEGER 0 0, ratio DOUBLE 0 0, built DATE 0 0, "
            "paved BOOLEAN 0 0, geom MULTIPOINT 0 0");
  run(kRegisterRoads);
  EXPECT_EQ(query("SELECT f_table_catalog || ' ' || f_table_schema || ' ' || geometry_type || ' ' "
                  "|| srid FROM geometry_columns WHERE f_table_name = 'roads'"),
            "gis mapfeed 7 4326");
  // The catalogue's own spatial_references table is listed too, as an attributes table. It has no
  // srs_id, and without coalesce that NULL would make its whole text NULL.
  EXPECT_EQ(query("SELECT group_concat(data_type || ' ' || identifier || ' ' || "
                  "coalesce(srs_id, '-'), ', ') FROM gpkg_contents"),
            "attributes spatial_references -, features roads 4326");
  // The last part runs three values together: srs_id 4326, then z 0 and m 0.
  EXPECT_EQ(query("SELECT column_name || ' ' || geometry_type_name || ' ' || srs_id || z || m "
                  "FROM gpkg_geometry_columns"),
            "geom MULTIPOINT 432600");
  run("CREATE UNIQUE INDEX roads_ix1 ON roads(se_row_id) USING btree;");
  // se_row_id is the row id: the index is a name over the table's own tree.
  EXPECT_EQ(query("SELECT \"unique\" || ' ' || partial FROM pragma_index_list('roads') WHERE "
                  "name = 'roads_ix1'"),
            "1 1");
  run("ALTER TABLE roads ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT roads_pk;");
  run("CREATE INDEX roads_ix2 ON roads(geom ST_Geometry_ops) USING rtree;");
  EXPECT_EQ(query("SELECT extension_name || ' ' || scope FROM gpkg_extensions"),
            "gpkg_rtree_index write-only");
  // The GeoPackage R-tree extension works through triggers on the layer table; these six keep the
  // index in step with later inserts, updates and deletes.
  EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                  "'rtree_roads_geom_%'"),
            "6");
  run("UPDATE STATISTICS FOR TABLE roads;");
  EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"), "1");
  // The catalogue row goes first and the table second. After both, the GeoPackage's tables and
  // mapfeed's own must have forgotten the layer.
  run("DELETE FROM geometry_columns WHERE f_table_name = 'roads';");
  run("DROP TABLE roads;");
  for (const char* table :
       {"geometry_columns", "gpkg_geometry_columns", "gpkg_extensions", "mapfeed_columns"}) {
    EXPECT_EQ(query(std::string("SELECT count(*) FROM ") + table), "0") << table;
  }
  EXPECT_EQ(query("SELECT group_concat(table_name) FROM gpkg_contents"), "spatial_references");
  // The pattern catches whatever still carries the layer's name: the table, its indexes, the
  // triggers and the R-tree's node tables.
  EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE name LIKE '%roads%'"), "0");
}

// Enough rows for three levels of nodes, every tenth a null shape: the
// index filled in one pass must hold each geometry once and answer a window
// as the rows themselves do.
TEST_F(RoadsTest, RtreeFilledInOnePassHoldsEveryGeometryOverSeveralLevels) {
  const std::vector<const char*> no_texts(8, nullptr);
  int expected_in_window = 0;
  for (std::int32_t row = 1; row <= 3000; ++row) {
    // Lays the rows on a grid 60 columns wide. Row 125, for example, gives x = 125 % 60 = 5 and y
    // = 125 / 60 = 2; the division is one of integers.
    const double x = row % 60;
    const double y = row / 60;
    if (row % 10 == 0) {
      // insert_row builds a multipoint every time, so a null shape has to be bound by hand. Items
      // 2 to 9 get the indicator -1, which makes them NULL.
      sql_set_descriptor_value("idesc", 1, 0, HostType::int32, &row);
      for (int item = 2; item <= 9; ++item) {
        sql_set_descriptor_value("idesc", item, -1, HostType::text, "");
      }
      const std::vector<unsigned char> payload =
          geometry_payload(4326, shape_content(make_null_shape()));
      std::memcpy(geometry.data, payload.data(), payload.size());
      dbk_var_setlen(&geometry, static_cast<std::int32_t>(payload.size()));
      sql_set_descriptor_value("idesc", 10, 0, HostType::var_buffer, &geometry);
      sql_execute_using("istmt", "idesc");
    } else {
      insert_row(row, no_texts, {{x, y}});
      // Counts the window while inserting, as the reference for the index. x equal to 10 or 20
      // belongs to null shapes, so nine columns remain, and with the 26 lines from 5 to 30 that
      // makes 9 * 26 = 234 points.
      if (x >= 10 && x <= 20 && y >= 5 && y <= 30) ++expected_in_window;
    }
    ASSERT_EQ(sqlcode(), 0) << row << ": " << last_error();
  }
  // The index comes after the rows, so that it is filled in one pass and not row by row through
  // the triggers.
  run("CREATE INDEX roads_ix2 ON roads(geom ST_Geometry_ops) USING rtree;");
  ASSERT_EQ(sqlcode(), 0) << last_error();
  sql_disconnect();
  EXPECT_EQ(query("SELECT rtreecheck('rtree_roads_geom')"), "ok");
  // 300 of the 3000 rows are null shapes and get no entry. Equal counts of entries and of distinct
  // ids show that no row is in the index twice.
  EXPECT_EQ(query("SELECT count(*) || ' ' || count(DISTINCT id) FROM rtree_roads_geom"),
            "2700 2700");
  // The root's depth: two levels of nodes below it.
  EXPECT_EQ(query("SELECT hex(substr(data, 1, 2)) FROM rtree_roads_geom_node WHERE nodeno = 1"),
            "0002");
  EXPECT_EQ(query("SELECT count(*) FROM rtree_roads_geom WHERE minx >= 10 AND maxx <= 20 AND "
                  "miny >= 5 AND maxy <= 30"),
            std::to_string(expected_in_window));
}

// The fill takes the envelopes kept while the rows went in when they cover
// the table, and reads the table otherwise: either way the index holds
// exactly the table's rows. Row n is the point (n, 2n).
TEST_F(RoadsTest, RtreeHoldsExactlyTheRowsLeftWhateverHappenedToThem) {
  const std::vector<const char*> no_texts(8, nullptr);
  // Point (n, 2n) can be worked out again from the row id, so the join at the end can tell whether
  // an index entry belongs to its own row.
  const auto insert_points = [&](std::int32_t first, std::int32_t last) {
    for (std::int32_t row = first; row <= last; ++row) {
      insert_row(row, no_texts, {{1.0 * row, 2.0 * row}});
      ASSERT_EQ(sqlcode(), 0) << row << ": " << last_error();
    }
  };
  struct Case {
    const char* name;
    std::function<void()> load;
  };
  const Case cases[] = {
      {"rejected rows and a rolled-back piece",
       [&] {
         // Rows 1 to 50 are committed, 51 to 80 rolled back, 81 refused and 82 to 120 committed.
         // That leaves 50 + 39 = 89 rows, and an envelope kept for one of the others would be an
         // entry without a row.
         sql_begin_work();
         insert_points(1, 50);
         sql_commit_work();
         sql_begin_work();
         insert_points(51, 80);
         sql_rollback_work();
         sql_begin_work();
         // The second text is meant for lanes, a smallint, so the row is refused after its id has
         // been bound. The transaction stays open: the rows after it go in and are committed.
         insert_row(81,
                    {"x", "not a number", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
         EXPECT_LT(sqlcode(), 0);
         insert_points(82, 120);
         sql_commit_work();
       }},
      {"rows from before the load",
       [&] {
         insert_points(1, 40);
         // Only the statement is freed and prepared again. The descriptor stays in use across the
         // disconnect, since its items still fit the same INSERT.
         sql_free_statement("istmt");
         sql_disconnect();
         connect();
         sql_prepare("istmt", kInsertRoads);
         // The second connection inserts rows 41 to 90 and has not seen rows 1 to 40 go in, so the
         // envelopes of this load alone do not cover the table.
         insert_points(41, 90);
       }},
      {"rows deleted by another statement",
       [&] {
         insert_points(1, 60);
         // Takes away rows 31 to 60 behind the load's back. An index filled from what was inserted
         // would hold 60 entries for 30 rows.
         run("DELETE FROM roads WHERE se_row_id > 30;");
       }},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    // The statement refers to the table about to be dropped, so it is freed before the DROP and
    // prepared again once the new table stands.
    sql_free_statement("istmt");
    run("DROP TABLE roads;");
    run("DELETE FROM geometry_columns WHERE f_table_name = 'roads';");
    run(kCreateRoads);
    run(kRegisterRoads);
    sql_prepare("istmt", kInsertRoads);
    ASSERT_EQ(sqlcode(), 0) << last_error();
    test_case.load();
    run("CREATE INDEX roads_ix2 ON roads(geom ST_Geometry_ops) USING rtree;");
    EXPECT_EQ(query("SELECT rtreecheck('rtree_roads_geom')"), "ok");
    // Guards the comparison below, which would also hold for an empty table with an empty index.
    EXPECT_NE(query("SELECT count(*) FROM roads"), "0");
    // Every row once, with its own point, and no entry without its row.
    EXPECT_EQ(query("SELECT (SELECT count(*) FROM roads) || ' ' || count(*) FROM rtree_roads_geom "
                    "JOIN roads ON roads.rowid = id AND minx <= se_row_id AND maxx >= se_row_id "
                    "AND miny <= 2 * se_row_id AND maxy >= 2 * se_row_id"),
              query("SELECT count(*) || ' ' || count(*) FROM rtree_roads_geom"));
  }
}

TEST_F(RoadsTest, RowsStoreConvertedValuesAndKeepTheExtent) {
  // The texts come with the padding that fixed-width fields have: trailing blanks in the name,
  // leading ones before numbers. The stored row must show neither, 12.345 rounded to two decimals
  // as 12.35, and the date in ISO form.
  insert_row(1, {"alpha     ", " 2", "  70000", "  12.345", "123456789012", "0.5", "20170131", "t"},
             {{1, 2}, {3, 4}});
  ASSERT_EQ(sqlcode(), 0) << last_error();
  insert_row(2, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
             {{-5, 10}});
  ASSERT_EQ(sqlcode(), 0) << last_error();
  // Placed between the rows on purpose: rows 1 and 2 reach the index through its fill, row 3
  // through a trigger.
  run("CREATE INDEX roads_ix2 ON roads(geom ST_Geometry_ops) USING rtree;");
  insert_row(3, {"gamma", "1", "1", "1", "1", "1", "20200101", "f"}, {{7, 8}});
  ASSERT_EQ(sqlcode(), 0) << last_error();  // the triggers keep the index current
  sql_disconnect();
  // The journal kept between commits goes with the connection.
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
  EXPECT_EQ(query("SELECT rtreecheck('rtree_roads_geom')"), "ok");
  // Row 1 reaches to x = 3 and row 3 lies at x = 7, while row 2 at x = -5 falls outside.
  EXPECT_EQ(query("SELECT group_concat(id) FROM rtree_roads_geom WHERE maxx >= 2"), "1,3");
  EXPECT_EQ(query("SELECT name || '|' || lanes || '|' || cars || '|' || length || '|' || code || "
                  "'|' || ratio || '|' || built || '|' || paved FROM roads WHERE se_row_id = 1"),
            "alpha|2|70000|12.35|123456789012|0.5|2017-01-31|1");
  // NULL attributes stay NULL instead of becoming empty texts, and the geometry is stored as a
  // blob.
  EXPECT_EQ(query("SELECT typeof(name) || typeof(built) || typeof(geom) FROM roads WHERE "
                  "se_row_id = 2"),
            "nullnullblob");
  // The extent comes from all three rows: x from -5 (row 2) to 7 (row 3), y from 2 (row 1) to 10
  // (row 2). Row 3 arrived after the index was made and still counts.
  EXPECT_EQ(query("SELECT min_x || ' ' || min_y || ' ' || max_x || ' ' || max_y FROM "
                  "gpkg_contents WHERE table_name = 'roads'"),
            "-5.0 2.0 7.0 10.0");
  EXPECT_EQ(query("SELECT count(*) FROM rtree_roads_geom WHERE minx <= 0 AND maxx >= -6"), "1");
}

// Numbers are read without strtod where their digits allow: the value stored
// must be the very double strtod makes of the text, and the integer the one
// strtoll makes, whatever path the text takes.
TEST_F(RoadsTest, NumbersStoreExactlyTheValueTheirTextNames) {
  // These texts sit at the edges of a quick conversion: 9007199254740993 is 2^53 + 1, which no
  // double can hold and which rounds to 9007199254740992, and others have a long run of zeros, 17
  // digits or an exponent.
  std::vector<std::string> ratios = {"0.1",
                                     "-0.0",
                                     "1.23456789012345",
                                     "123456789012345",
                                     "9007199254740993",
                                     "0.000000000000000000001",
                                     "0.30000000000000004",
                                     "1e-5",
                                     "-2.5E+3",
                                     "00012.50"};
  // 999999999999 uses all twelve digits that decimal(12,0) allows. The last text has as many
  // digits, but its leading zeros leave the value -42.
  std::vector<std::string> codes = {"0", "-1", "999999999999", "-000000000042"};
  // The fixed seed gives the same 2000 texts on every run, so a failure can be repeated.
  std::mt19937_64 random(11);
  for (int i = 0; i < 2000; ++i) {
    const int digits = static_cast<int>(random() % 19) + 1;
    std::string text = random() % 3 == 0 ? "-" : "";
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    // Puts the point before the last k digits, with k from 0 to digits - 1, so at least one digit
    // stands in front of it. "-1234" with k = 3 becomes "-1.234"; with k = 0 it becomes "-1234.".
    text.insert(text.size() - static_cast<std::size_t>(random() % static_cast<unsigned>(digits)),
                ".");
    ratios.push_back(text);
  }
  std::int32_t row = 0;
  for (const std::string& text : ratios) {
    insert_row(++row, {nullptr, nullptr, nullptr, nullptr, nullptr, text.c_str(), nullptr, nullptr},
               {{1, 2}});
    ASSERT_EQ(sqlcode(), 0) << text << ": " << last_error();
  }
  for (const std::string& text : codes) {
    insert_row(++row, {nullptr, nullptr, nullptr, nullptr, text.c_str(), nullptr, nullptr, nullptr},
               {{1, 2}});
    ASSERT_EQ(sqlcode(), 0) << text << ": " << last_error();
  }
  sql_disconnect();
  // Reads through a connection of its own to get the stored double itself. query() returns text,
  // in which the last bits of the number could be lost.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* read = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ratio, code FROM roads ORDER BY se_row_id", -1, &read,
                               nullptr),
            SQLITE_OK);
  // Relies on the order of insertion: row ids were given to the ratios first and the codes after
  // them, so one statement sorted by se_row_id runs through both loops.
  for (const std::string& text : ratios) {
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    const double stored = sqlite3_column_double(read, 0);
    const double expected = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(stored, expected) << text;  // exact; SQLite keeps -0.0 as 0
  }
  for (const std::string& text : codes) {
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(read, 1), std::strtoll(text.c_str(), nullptr, 10)) << text;
  }
  sqlite3_finalize(read);
  sqlite3_close(db);
}

TEST_F(RoadsTest, ValuesThatDoNotConvertAreRefused) {
  struct Case {
    int item;  // 2 name, 3 lanes, 4 cars, 5 length, 6 code, 7 ratio, 8 built, 9 paved
    const char* text;
    int sqlcode;
  };
  // Many of the numbers lie just past a limit: 32768 is one above a smallint, 12345678901.00 has
  // eleven digits where decimal(10,2) leaves room for eight before the point, and 1234567890123
  // has thirteen for decimal(12,0). 20170230 has the right form but names no day. "eleven chars"
  // is twelve characters long, for a char(10).
  const Case cases[] = {
      {3, "32768", kSqlNumericOverflow}, {3, "-32769", kSqlNumericOverflow},
      {3, "1.5", kSqlConversion},        {4, "2147483648", kSqlNumericOverflow},
      {4, "12a", kSqlConversion},        {4, "", kSqlConversion},
      {4, "*****", kSqlConversion},      {5, "12345678901.00", kSqlNumericOverflow},
      {5, "1e3x", kSqlConversion},       {6, "1234567890123", kSqlNumericOverflow},
      {7, "abc", kSqlConversion},        {8, "20170230", kSqlBadDate},
      {8, "2017013", kSqlBadDate},       {8, "yyyymmdd", kSqlBadDate},
      {9, "maybe", kSqlConversion},      {2, "eleven chars", kSqlValueTooLong},
  };
  std::int32_t row_id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " '" + c.text + "'");
    // A row that would be accepted as it stands, so that the one text replaced next is the sole
    // reason for a refusal.
    std::vector<const char*> texts = {"ok", "1", "1", "1.00", "1", "1", "20200101", "f"};
    texts[static_cast<std::size_t>(c.item - 2)] = c.text;
    insert_row(++row_id, texts);
    EXPECT_EQ(sqlcode(), c.sqlcode) << last_error();
  }
  // The counterpart to the refusals: the lowest values of smallint and integer, the widest
  // decimals and a leap day are all taken.
  insert_row(++row_id, {"ok", "-32768", "-2147483648", "-99999999.99", "-999999999999", "1e300",
                        "2000-02-29", "N"});
  EXPECT_EQ(sqlcode(), 0) << last_error();
  insert_row(++row_id, {"ok", "0", "0", "0.1", "0", "0", "20000229", "?"});
  EXPECT_EQ(sqlcode(), kSqlConversion) << last_error();  // "?" is no boolean to a server
  insert_row(++row_id, {"ok", "0", "0", "0.1", "0", "0", "20000229", nullptr});
  EXPECT_EQ(sqlcode(), 0) << last_error();
  sql_disconnect();
  // The sixteen cases use up ids 1 to 16 and are all refused. Of the three rows after them 17 and
  // 19 are stored and 18 is refused, hence two rows with 19 as the highest id.
  EXPECT_EQ(query("SELECT count(*) || ' ' || max(se_row_id) FROM roads"), "2 19");
  EXPECT_EQ(query("SELECT length = 0.1 FROM roads WHERE se_row_id = 19"), "1");
}

// A date or boolean text is read by the same rules as the PostgreSQL engine
// reads it for COPY, which mirrors the server's input: each text is taken by
// both engines, as the same value, or refused by both.
TEST_F(RoadsTest, DatesAndBooleansReadAsThePostgresEngineReadsThem) {
  struct Case {
    int item;  // 8 built, 9 paved
    const char* text;
    const char* stored;  // as the GeoPackage holds it; nullptr: refused
  };
  // Booleans may be shortened as long as they stay unambiguous: "tr" can only be true and "of"
  // only off, but "o" could be on or off and is refused. "truth" is no beginning of any accepted
  // word. Blanks and tabs around a text are ignored, whereas a date needs all its digits and no
  // slashes.
  const Case cases[] = {
      {8, "2000-02-29", "2000-02-29"},
      {8, " 20240131\t", "2024-01-31"},
      {8, "20230229", nullptr},
      {8, "2024-1-31", nullptr},
      {8, "2024/01/31", nullptr},
      {9, " Yes ", "1"},
      {9, "tr", "1"},
      {9, "on", "1"},
      {9, "of", "0"},
      {9, "0", "0"},
      {9, "o", nullptr},
      {9, "truth", nullptr},
  };
  std::int32_t row_id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " '" + c.text + "'");
    std::vector<const char*> texts(8, nullptr);
    texts[static_cast<std::size_t>(c.item - 2)] = c.text;
    insert_row(++row_id, texts);
    // Compares two truth values, so a text taken by mistake fails here just as one refused by
    // mistake does.
    EXPECT_EQ(sqlcode() == 0, c.stored != nullptr) << last_error();
    std::int32_t days = 0;
    bool truth = false;
    // Gives the same text straight to the PostgreSQL engine's reader, with no server involved.
    const bool postgres_takes = c.item == 8 ? postgres::pg_input_date(c.text, &days)
                                            : postgres::pg_input_boolean(c.text, &truth);
    char date[16];
    dbk_date_to_iso_text(DateValue{days}, date, sizeof date);
    // For a boolean case the date text is built as well, from days = 0, but not used.
    const std::string postgres_value = c.item == 8 ? date : truth ? "1" : "0";
    // A refusal counts as the empty text on both sides, so this one comparison covers whether the
    // text is taken and which value it gives.
    EXPECT_EQ(postgres_takes ? postgres_value : "", c.stored == nullptr ? "" : c.stored);
  }
  sql_disconnect();
  // Counts the ids again from the start, in step with the first loop. A refused case has no row
  // under its id, and query() then gives the empty text.
  row_id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string column = c.item == 8 ? "built" : "paved";
    EXPECT_EQ(
        query("SELECT " + column + " FROM roads WHERE se_row_id = " + std::to_string(++row_id)),
        c.stored == nullptr ? "" : c.stored);
  }
}

TEST_F(RoadsTest, TextsArriveAsUtf8FromTheClientCodePage) {
  // Byte 0x82 is é in CP437 and CP850, while CP1252 has that letter at 0xE9, so the code page
  // decides what is stored. The refused texts are a byte CP1252 leaves undefined, a lone lead byte
  // in UTF-8 and a CP932 character cut off after its first byte. The width of char(10) counts
  // characters, not bytes. Some literals are split because "\xDF" followed by an e would be read
  // as a longer hex number.
  const struct {
    const char* code_page;
    const char* name;    // the bytes bound for name char(10)
    const char* stored;  // nullptr: refused with `error`
    const char* error;
  } cases[] = {
      {"CP1252", "Caf\xE9", "Café", ""},
      {"CP437", "Caf\x82", "Café", ""},
      {"CP850", "Caf\x82", "Café", ""},
      {"CP850", "\xC9\xCD\xBB   ", "╔═╗", ""},
      {"ISO-8859-1", "\xC6r\xF8", "Ærø", ""},
      {"UTF-8", "Caf\xC3\xA9", "Café", ""},
      {"CP1252",
       "Stra\xDF"
       "enbah",
       "Straßenbah", ""},  // 10 characters, 11 bytes
      {"CP1252", "ab\x81", nullptr,
       "SQLCODE -1213 (22021): Value 2 (column name) is not valid CP1252 text: 'ab\\x81'"},
      {"UTF-8", "Caf\xE9", nullptr,
       "SQLCODE -1213 (22021): Value 2 (column name) is not valid UTF-8 text: 'Caf\\xE9'"},
      {"CP932", "\x93\xFA\x96", nullptr,
       "SQLCODE -1213 (22021): Value 2 (column name) is not valid CP932 text: '\\x93\\xFA\\x96'"},
      {"UTF-8",
       "Stra\xC3\x9F"
       "enbahn",
       nullptr, "SQLCODE -1279 (22001): A text of 11 characters does not fit char(10)"},
  };
  std::int32_t row_id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code_page) + " " + c.name);
    // Switches the code page while the INSERT stays prepared; the new setting has to hold from the
    // next row on.
    sql_set_client_code_page(c.code_page);
    insert_row(++row_id, {c.name, "1", "1", "1", "1", "1", "20200101", "t"});
    // For a refused text the whole message is compared, since it must name the column and code
    // page and show the offending bytes in escaped form.
    if (c.stored == nullptr) {
      EXPECT_EQ(last_error(), c.error);
      continue;
    }
    ASSERT_EQ(sqlcode(), 0) << last_error();
    EXPECT_EQ(query("SELECT name FROM roads WHERE se_row_id = " + std::to_string(row_id)),
              c.stored);
  }
  // Set explicitly, so that the code page left behind does not depend on which case stands last in
  // the table.
  sql_set_client_code_page("UTF-8");
}

TEST_F(RoadsTest, ErrorsCarryTheirSqlcodes) {
  insert_row(1, {"a", "1", "1", "1", "1", "1", "20200101", "t"});
  ASSERT_EQ(sqlcode(), 0) << last_error();
  // The same row a second time: the repeated key is the one thing wrong with it.
  insert_row(1, {"a", "1", "1", "1", "1", "1", "20200101", "t"});
  EXPECT_EQ(sqlcode(), kSqlUniqueViolation) << last_error();
  // Changes item 1 alone. The other items keep what insert_row bound before, so the statement can
  // run again without setting them.
  sql_set_descriptor_value("idesc", 1, -1, HostType::int32, nullptr);
  sql_execute_using("istmt", "idesc");
  EXPECT_EQ(sqlcode(), kSqlNotNull) << last_error();  // no number made up for the key

  std::vector<unsigned char> truncated =
      geometry_payload(4326, shape_content(make_shape(8, {{{1, 2}}})));
  // Cuts the last four bytes off the payload and leaves everything before them as it was, so the
  // content ends earlier than it claims.
  truncated.resize(truncated.size() - 4);
  std::memcpy(geometry.data, truncated.data(), truncated.size());
  dbk_var_setlen(&geometry, static_cast<std::int32_t>(truncated.size()));
  // Row id 2 is still free, which leaves the geometry as the only possible reason for the error.
  std::int32_t row_id = 2;
  sql_set_descriptor_value("idesc", 1, 0, HostType::int32, &row_id);
  sql_execute_using("istmt", "idesc");
  EXPECT_EQ(sqlcode(), kSqlBadGeometry);
  EXPECT_STREQ(sqlstate(), "22G01");

  struct Case {
    const char* text;
    int sqlcode;
  };
  // The cases run in this order on one database and build on each other: the index is made and
  // then made again to give the exists error, and table nn has to be there before a row without
  // its second column can fail.
  const Case cases[] = {
      {"DROP TABLE missing;", kSqlTableNotFound},
      {"LOCK TABLE missing IN EXCLUSIVE MODE;", kSqlTableNotFound},
      {"UPDATE STATISTICS FOR TABLE missing;", kSqlTableNotFound},
      {"SELECT * FROM missing;", kSqlTableNotFound},
      {kCreateRoads, kSqlTableExists},
      {"CREATE UNIQUE INDEX roads_ix1 ON roads(se_row_id) USING btree;", kSqlOk},
      {"CREATE UNIQUE INDEX roads_ix1 ON roads(se_row_id) USING btree;", kSqlIndexExists},
      {"ALTER TABLE roads ADD CONSTRAINT PRIMARY KEY (name) CONSTRAINT roads_pk;", kSqlConstraint},
      {"SELECT nosuch FROM roads;", kSqlColumnNotFound},
      {"SELEC 1;", kSqlSyntaxError},
      {kRegisterRoads, kSqlUniqueViolation},
      {"INSERT INTO geometry_columns (f_table_catalog, f_table_schema, f_table_name, "
       "f_geometry_column, geometry_type, srid) VALUES ('gis', USER, 'nosuch', 'g', 1, 0);",
       kSqlTableNotFound},
      {"CREATE TABLE nn (se_row_id integer not null, a integer not null, g ST_Point);", kSqlOk},
      {"INSERT INTO nn (se_row_id) VALUES (1);", kSqlNotNull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    sql_execute_immediate(c.text);
    EXPECT_EQ(sqlcode(), c.sqlcode) << last_error();
  }
  // Released by hand while the connection is still open. TearDown will ask for the same again,
  // after the DISCONNECT below.
  sql_free_statement("istmt");
  sql_deallocate_descriptor("idesc");
  sql_disconnect();
  // With no connection the statement is not even looked at for its table; the missing connection
  // is the error.
  sql_execute_immediate("DROP TABLE roads;");
  EXPECT_EQ(sqlcode(), kSqlNotConnected);
}

// SQLite rolls the whole transaction back when the file cannot grow; the
// rows after that must not land on their own, and the transaction ends as
// the caller ends it: COMMIT WORK reports the loss, ROLLBACK WORK does not.
// PRAGMA max_page_count stands for the full disk: the file cannot grow past
// its size when the pragma runs.
TEST_F(RoadsTest, TransactionRolledBackByAFullDiskWritesNothingMore) {
  const std::vector<const char*> row = {"a", "1", "1", "1", "1", "1", "20200101", "t"};
  std::int32_t next = 1;
  // Row 1 is committed while there is still room. Both rounds below must leave exactly this row.
  sql_begin_work();
  insert_row(next++, row);
  sql_commit_work();
  ASSERT_EQ(sqlcode(), 0) << last_error();
  for (const bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "COMMIT WORK" : "ROLLBACK WORK");
    run("PRAGMA max_page_count = 1");
    // BEGIN WORK leaves sqlcode() at 0, which starts the loop below. Sixty points a row make the
    // table ask for a new page after a few inserts, and the loop ends at the first error.
    sql_begin_work();
    while (sqlcode() == 0) insert_row(next++, row, std::vector<TestPoint>(60, TestPoint{1, 2}));
    ASSERT_EQ(sqlcode(), kSqlDiskFull) << last_error();
    insert_row(next++, row, {{1, 2}});  // small enough for the room left in its page
    EXPECT_EQ(sqlcode(), kSqlInvalidState) << last_error();
    // 25P02 is the state PostgreSQL uses for a transaction that has failed and waits for its end.
    EXPECT_STREQ(sqlstate(), "25P02");
    // Other statements are held back too, not just further rows, until the caller ends the
    // transaction.
    sql_execute_immediate("UPDATE STATISTICS FOR TABLE roads;");
    EXPECT_EQ(sqlcode(), kSqlInvalidState) << last_error();
    // Both endings close the transaction. COMMIT WORK has to report an error, because the caller
    // would otherwise take the lost rows as stored; after ROLLBACK WORK nothing is missing that
    // the caller wanted to keep.
    commit ? sql_commit_work() : sql_rollback_work();
    EXPECT_EQ(sqlcode(), commit ? kSqlInvalidState : kSqlOk) << last_error();
    EXPECT_EQ(query("SELECT group_concat(se_row_id) FROM roads"), "1");

    // The transaction is over: with room again, the next one loads.
    run("PRAGMA max_page_count = 1000000");
    sql_begin_work();
    // Adding 1000 gives an id well away from those the loop counts through.
    insert_row(1000 + next, row);
    sql_commit_work();
    ASSERT_EQ(sqlcode(), 0) << last_error();
    // Takes the trial row out again, so that the second round finds row 1 alone when it checks.
    run(("DELETE FROM roads WHERE se_row_id = " + std::to_string(1000 + next)).c_str());
  }
}

// A table another program made, whose se_row_id is its key but not its
// row id, gets the index as a B-tree of its own.
TEST_F(EmbeddedTest, RowNumberIndexOfAKeyThatIsNotTheRowIdHoldsEveryRow) {
  connect();
  // SQLite makes an exception for INTEGER PRIMARY KEY DESC: such a column is not an alias of the
  // row id but has an index of its own.
  ASSERT_EQ(exec_gpkg(path,
                      "CREATE TABLE other (se_row_id INTEGER PRIMARY KEY DESC, name TEXT);"
                      "INSERT INTO other VALUES (1, 'a'), (2, 'b')"),
            "");
  run("CREATE UNIQUE INDEX other_ix1 ON other(se_row_id) USING btree;");
  EXPECT_EQ(query("SELECT \"unique\" || ' ' || partial FROM pragma_index_list('other') WHERE "
                  "name = 'other_ix1'"),
            "1 0");
  // INDEXED BY makes SQLite use this index or fail, so the count of 2 shows that the index itself
  // holds both rows.
  EXPECT_EQ(query("SELECT count(*) FROM other INDEXED BY other_ix1 WHERE se_row_id > 0"), "2");
}

TEST_F(EmbeddedTest, UnloggedGroupRolledBackByAFullDiskWritesNothingMore) {
  ASSERT_EQ(exec_gpkg(path, kMakeUnlogged), "");
  connect();
  run("CREATE TABLE t (se_row_id integer not null, name char(200), g ST_Point);");
  run("INSERT INTO geometry_columns (f_table_catalog, f_table_schema, f_table_name, "
      "f_geometry_column, geometry_type, srid) VALUES ('gis', USER, 't', 'g', 1, 0);");
  // Freezes the file at its present size before the group starts, so the rows have to make do with
  // the pages already there.
  run("PRAGMA max_page_count = 1");
  // Takes the place that BEGIN WORK has in a logged load: the rows inserted from here on form one
  // group.
  run("LOCK TABLE t IN EXCLUSIVE MODE;");
  sql_prepare("istmt", "INSERT INTO t (se_row_id, name, g) VALUES (?, ?, ?);");
  sql_allocate_descriptor("idesc", 3);
  sql_describe_input("istmt", "idesc");
  std::vector<unsigned char> payload = geometry_payload(0, shape_content(make_point(1, {5, 6})));
  DbkVar var;
  var.data = payload.data();
  var.capacity = var.length = static_cast<std::int32_t>(payload.size());
  // The name is bound by pointer, and the statement runs before the lambda returns, while the
  // caller's string is still alive.
  auto insert = [&var](std::int32_t row, const std::string& name) {
    sql_set_descriptor_value("idesc", 1, 0, HostType::int32, &row);
    sql_set_descriptor_value("idesc", 2, 0, HostType::text, name.c_str());
    sql_set_descriptor_value("idesc", 3, 0, HostType::var_buffer, &var);
    sql_execute_using("istmt", "idesc");
  };
  // The first pass depends on sqlcode() being 0 after the describe. Names of 200 characters then
  // fill the free space quickly.
  std::int32_t row = 1;
  while (sqlcode() == 0) insert(row++, std::string(200, 'n'));
  ASSERT_EQ(sqlcode(), kSqlDiskFull) << last_error();
  // A name of one character could still fit into a page that is already there. It must be refused
  // all the same, or it would be stored without the rows before it.
  insert(row++, "n");
  EXPECT_EQ(sqlcode(), kSqlInvalidState) << last_error();
  sql_free_statement("istmt");
  sql_deallocate_descriptor("idesc");
  // The group has no COMMIT of its own: its end at DISCONNECT reports it.
  sql_disconnect();
  EXPECT_EQ(sqlcode(), kSqlInvalidState) << last_error();
  // Not one row of the group is left, including those whose INSERT had succeeded before the disk
  // was full.
  EXPECT_EQ(query("SELECT count(*) FROM t"), "0");
}

TEST_F(EmbeddedTest, LockHeldElsewhereIsALockError) {
  // The wait is set before connect(), because CONNECT reads it. A twentieth of a second keeps the
  // expected refusal short.
  const ScopedEnvironment lock_wait("MAPFEED_LOCK_WAIT", "0.05");
  connect();
  run("CREATE TABLE t (se_row_id integer not null, g ST_Point);");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without a write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  sql_begin_work();
  // The lock error comes from BEGIN WORK itself and not from the first row, so a load learns of
  // the other writer before it has done any work.
  EXPECT_EQ(sqlcode(), kSqlLockNotGranted) << last_error();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  sql_begin_work();
  EXPECT_EQ(sqlcode(), 0) << last_error();
  run("LOCK TABLE t IN EXCLUSIVE MODE;");
  sql_commit_work();
  EXPECT_EQ(sqlcode(), 0) << last_error();
  // The transaction ended with the first COMMIT WORK, so a second one has nothing to commit.
  sql_commit_work();
  EXPECT_EQ(sqlcode(), kSqlInvalidState);
}

// The lock wait is a number of seconds; anything else ends CONNECT before
// the file is opened, rather than leaving the wait at a value nobody chose.
TEST_F(EmbeddedTest, ALockWaitThatIsNoNumberOfSecondsIsRefusedAtConnect) {
  // The settings fail in different ways: "10s" starts as a number but has text behind it, "-1"
  // lies below the range, "nan" reads as a floating-point value without being a number, and "1e9"
  // is a number above 86400, the seconds of a day.
  for (const char* setting : {"", "ten", "10s", "-1", "nan", "1e9"}) {
    SCOPED_TRACE(setting);
    const ScopedEnvironment lock_wait("MAPFEED_LOCK_WAIT", setting);
    sql_connect(("gis@gpkg:" + dir).c_str(), nullptr);
    EXPECT_EQ(last_error(), std::string("SQLCODE -908 (22023): MAPFEED_LOCK_WAIT is \"") + setting +
                                "\", not a number of seconds from 0 to 86400");
  }
  // CONNECT would make a missing file, so its absence shows that the setting was checked first.
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Another connection holds the write lock, about to commit, when a step
// that reads and then writes begins: the step waits for it and goes on. Had
// the step read first, SQLite would refuse its write at once (-244) rather
// than wait while holding a read lock. The other connection commits once the
// trace shows the step under way.
TEST_F(RoadsTest, StepsThatReadThenWriteWaitForAnotherWriter) {
  // The cases build on each other and end with the table dropped. The first query is turned round
  // with "= 0", since that step creates something: it gives 0 once the index table exists.
  const struct {
    const char* name;
    const char* statement;
    const char* gone;  // a query that gives 0 once the statement has run
  } cases[] = {
      {"rtree index", "CREATE INDEX roads_ix2 ON roads(geom ST_Geometry_ops) USING rtree;",
       "SELECT count(*) = 0 FROM sqlite_master WHERE name = 'rtree_roads_geom'"},
      {"catalogue delete", "DELETE FROM geometry_columns WHERE f_table_name = 'roads';",
       "SELECT count(*) FROM geometry_columns"},
      {"drop table", "DROP TABLE roads;",
       "SELECT count(*) FROM sqlite_master WHERE name = 'roads'"},
  };
  insert_row(1, {"a", "1", "1", "1.5", "1", "1", "20200101", "t"});
  ASSERT_EQ(sqlcode(), 0) << last_error();
  const std::string trace = dir + "/trace.txt";
  // The trace file serves as the signal between the threads, because it grows as soon as the
  // engine starts on a statement.
  run(("EXECUTE FUNCTION SE_Trace('" + trace + "', 1);").c_str());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Its commit waits out the moments in which the step's attempts hold
    // the read lock, as a load's commit does.
    sqlite3_busy_timeout(other, 5000);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Measured before the statement starts, so that growth after this point belongs to the step
    // under test.
    const auto traced = std::filesystem::file_size(trace);
    std::atomic<bool> ended = false;
    int committed = SQLITE_ERROR;
    // The writer also stops polling when the statement has ended, so a step that fails without a
    // trace line does not keep the thread waiting for one.
    std::thread writer([&] {
      poll_until([&] { return ended || std::filesystem::file_size(trace) > traced; });
      committed = sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    sql_execute_immediate(c.statement);
    // Kept right away, so that the message shown on a failure is the one of this statement.
    const std::string error = last_error();
    ended = true;
    // Joined before the other connection is closed, since the thread still commits on it. The join
    // also makes it correct to read committed, which is not atomic.
    writer.join();
    sqlite3_close(other);
    EXPECT_EQ(committed, SQLITE_OK);
    EXPECT_EQ(sqlcode(), 0) << error;
    EXPECT_EQ(query(c.gone), "0");
  }
}

TEST_F(EmbeddedTest, FilesThatAreNoGeoPackageAreRefused) {
  sqlite3* db = nullptr;
  // A valid SQLite database without the GeoPackage marks. CONNECT must not take it over, even
  // though it could open it.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE other (a)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string target = "gis@gpkg:" + dir;
  sql_connect(target.c_str(), nullptr);
  EXPECT_EQ(sqlcode(), kSqlDatabaseNotFound) << last_error();
  // The database name before the @ selects the file: "junk" in this directory is junk.gpkg. This
  // one is not a database of any kind.
  std::ofstream(dir + "/junk.gpkg") << "not a database at all, but long enough to be read";
  target = "junk@gpkg:" + dir;
  sql_connect(target.c_str(), nullptr);
  EXPECT_EQ(sqlcode(), kSqlDatabaseNotFound) << last_error();
  // A missing directory gives the same code as the two unsuitable files.
  sql_connect("gis@gpkg:/nonexistent/directory", nullptr);
  EXPECT_EQ(sqlcode(), kSqlDatabaseNotFound) << last_error();
}

// As other writers leave a GeoPackage: no extensions table, a feature count
// table of their own.
constexpr const char* kForeignGeoPackage = R"(
PRAGMA application_id = 1196444487;
PRAGMA user_version = 10400;
CREATE TABLE gpkg_spatial_ref_sys (srs_name TEXT NOT NULL, srs_id INTEGER NOT NULL PRIMARY KEY,
  organization TEXT NOT NULL, organization_coordsys_id INTEGER NOT NULL,
  definition TEXT NOT NULL, description TEXT);
INSERT INTO gpkg_spatial_ref_sys VALUES ('WGS 84', 4326, 'EPSG', 4326, 'GEOGCS["WGS 84"]', ''),
  ('Undefined Cartesian SRS', -1, 'NONE', -1, 'undefined', ''),
  ('Undefined geographic SRS', 0, 'NONE', 0, 'undefined', '');
CREATE TABLE gpkg_contents (table_name TEXT NOT NULL PRIMARY KEY, data_type TEXT NOT NULL,
  identifier TEXT UNIQUE, description TEXT DEFAULT '', last_change DATETIME NOT NULL, min_x DOUBLE,
  min_y DOUBLE, max_x DOUBLE, max_y DOUBLE, srs_id INTEGER);
CREATE TABLE gpkg_geometry_columns (table_name TEXT NOT NULL, column_name TEXT NOT NULL,
  geometry_type_name TEXT NOT NULL, srs_id INTEGER NOT NULL, z TINYINT NOT NULL,
  m TINYINT NOT NULL);
CREATE TABLE gpkg_ogr_contents (table_name TEXT NOT NULL PRIMARY KEY, feature_count INTEGER);
CREATE TABLE parks (fid INTEGER PRIMARY KEY, geom POINT);
INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id, last_change)
  VALUES ('parks', 'features', 'parks', 4326, '2020-01-01T00:00:00.000Z');
INSERT INTO gpkg_geometry_columns VALUES ('parks', 'geom', 'POINT', 4326, 0, 0);
INSERT INTO gpkg_ogr_contents VALUES ('parks', 0);
)";

// Such a file gets mapfeed's catalogue beside its layers; a file with half
// a catalogue is refused as it is.
TEST_F(EmbeddedTest, GeoPackageOfAnotherWriterGetsTheCatalogue) {
  ASSERT_EQ(exec_gpkg(path, kForeignGeoPackage), "");
  connect();
  ASSERT_EQ(sqlcode(), 0) << last_error();
  // The seed rows are all there although the file already had tables of its own.
  EXPECT_EQ(query("SELECT count(*) FROM spatial_references"), "1060");
  // The other writer had no extensions table; the engine adds it empty.
  EXPECT_EQ(query("SELECT count(*) FROM gpkg_extensions"), "0");
  // The file brought its own definition for srs_id 4326, and that one has to stay rather than be
  // replaced by the seed's.
  EXPECT_EQ(query("SELECT definition FROM gpkg_spatial_ref_sys WHERE srs_id = 4326"),
            "GEOGCS[\"WGS 84\"]");
  EXPECT_EQ(query("SELECT group_concat(table_name) FROM (SELECT table_name FROM gpkg_contents "
                  "ORDER BY table_name)"),
            "parks,spatial_references");

  // Dropped, the other writer's layer leaves none of its rows behind.
  run("DROP TABLE parks;");
  // The rows disappear from the feature count table as well, although that table belongs to the
  // other writer and not to mapfeed.
  EXPECT_EQ(query("SELECT group_concat(table_name) FROM gpkg_contents"), "spatial_references");
  EXPECT_EQ(query("SELECT count(*) FROM gpkg_geometry_columns"), "0");
  EXPECT_EQ(query("SELECT count(*) FROM gpkg_ogr_contents"), "0");
  // Its tables need not give the GeoPackage's defaults.
  run(kCreateRoads);
  // This file's gpkg_contents declares last_change NOT NULL without a default, so the registration
  // must supply the time itself. A text such as 2020-01-01T00:00:00.000Z has 24 characters.
  run(kRegisterRoads);
  EXPECT_EQ(query("SELECT length(last_change) FROM gpkg_contents WHERE table_name = 'roads'"),
            "24");
  sql_disconnect();

  // Removes one catalogue table and leaves the others, which gives the half catalogue that CONNECT
  // has to refuse.
  ASSERT_EQ(exec_gpkg(path, "DROP TABLE spatial_references"), "");
  const std::string target = "gis@gpkg:" + dir;
  sql_connect(target.c_str(), nullptr);
  EXPECT_EQ(sqlcode(), kSqlDatabaseNotFound) << last_error();
}

TEST_F(EmbeddedTest, TraceAnswersOkAndRecordsMappedStatements) {
  connect();
  std::string trace = dir + "/engine.trc";
  std::string text = "EXECUTE FUNCTION SE_Trace('" + trace + "',2);";
  // The function returns a row, so it is prepared and then executed into a host variable, instead
  // of being run as an immediate statement.
  sql_prepare("efstmt", text.c_str());
  ASSERT_EQ(sqlcode(), 0) << last_error();
  DbkVar answer;
  // The variable starts without a buffer of its own. The memory for the answer is there after the
  // call and has to be released by the caller.
  dbk_var_prepare(&answer);
  HostVariable output{HostType::var_buffer, &answer};
  sql_execute_into("efstmt", &output, 1);
  ASSERT_EQ(sqlcode(), 0) << last_error();
  EXPECT_STREQ(static_cast<const char*>(dbk_var_getdata(&answer)), "OK");
  dbk_var_dealloc(&answer);
  run("CREATE TABLE t (se_row_id integer not null, g ST_Point);");
  sql_disconnect();
  std::string traced = file_text(trace);
  // The trace shows the statement in the form handed to SQLite, not as the client wrote it: the
  // names are quoted and se_row_id has become the primary key.
  EXPECT_NE(traced.find("CREATE TABLE \"t\" (\"se_row_id\" INTEGER PRIMARY KEY NOT NULL"),
            std::string::npos)
      << traced;
}

TEST_F(EmbeddedTest, SingletonSelectsReadTheCatalogue) {
  connect();
  std::int32_t srid = 4267;
  char srtext[2049];
  // Starts at -1, so the 0.0 expected below can only come from the row.
  double false_m = -1;
  HostVariable input{HostType::int32, &srid};
  HostVariable outputs[] = {{HostType::text, srtext, sizeof srtext}, {HostType::float64, &false_m}};
  sql_select_into("select srtext , falsem from spatial_references where srid = ?", &input, 1,
                  outputs, 2);
  ASSERT_EQ(sqlcode(), 0) << last_error();
  // The 32 characters compared reach up to and including the closing quote of the name; the rest
  // of the definition is not checked.
  EXPECT_EQ(std::strncmp(srtext, "GEOGCS[\"GCS_North_American_1927\"", 32), 0);
  EXPECT_EQ(false_m, 0.0);
  // No row has srid 26, which gives the no-data code and not an error about the statement.
  srid = 26;
  sql_select_into("select srtext , falsem from spatial_references where srid = ?", &input, 1,
                  outputs, 2);
  EXPECT_EQ(sqlcode(), kSqlNoData);

  const char* table = "roads";
  const char* column = "geom";
  // A host variable takes a pointer to non-const data, as it also serves for output. These two are
  // inputs, so the cast does not lead to a write into the literals.
  HostVariable names[] = {{HostType::text, const_cast<char*>(table)},
                          {HostType::text, const_cast<char*>(column)}};
  HostVariable registered{HostType::int32, &srid};
  sql_select_into(
      "select srid from geometry_columns where f_table_name = ? and "
      "f_geometry_column = ?",
      names, 2, &registered, 1);
  EXPECT_EQ(sqlcode(), kSqlNoData);

  // The table stays empty, which is what the MAX below needs.
  run("CREATE TABLE roads (se_row_id integer not null, geom ST_Point);");
  sql_prepare("maxsel", "SELECT MAX(se_row_id) FROM roads;");
  std::int32_t max_row = 5;
  std::int16_t indicator = 0;
  HostVariable max_output{HostType::int32, &max_row, 0, &indicator};
  sql_execute_into("maxsel", &max_output, 1);
  ASSERT_EQ(sqlcode(), 0) << last_error();
  // MAX over no rows still returns one row, holding NULL. The call therefore succeeds instead of
  // giving the no-data code, and the indicator tells the caller not to use max_row.
  EXPECT_EQ(indicator, -1);
}

}  // namespace
