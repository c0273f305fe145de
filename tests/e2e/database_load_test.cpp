/*
 * Loads small generated shapefile sets into a GeoPackage with the real program and checks the
 * console output, the log and the stored rows. Each test writes its files through an E2eRun, runs
 * a mode such as create, init or append, and then queries the database that the run left. A second
 * run on the same E2eRun meets the tables of the first, which the tests for append, init and
 * repeated create rely on. Some tests damage the file bytes or the attribute values to show which
 * faults cost nothing, which cost a row and which end the run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "e2e/e2e_run.hpp"
#include "support/stop_notice_text.hpp"

namespace {

// The console lines of a full load of three rows, shared by the create and init tests. The elapsed
// time differs between runs, so its line carries a star instead of a figure.
const std::vector<std::string> kCreated = {
    "Beginning transaction.",
    "Committing work.",
    "Inserted 3 row(s).",
    "Rejected 0 row(s).",
    "Building B-tree index on column roads.se_row_id.",
    "Defining primary key constraint on column roads.se_row_id.",
    "Building R-tree index on column roads.geom.",
    "Updating statistics for table roads.",
    "Elapsed time *",
};

// The order is spelt out because SQL promises none without it, and the results are compared row by
// row.
const char* const kRows =
    "SELECT se_row_id, NAME, LANES, LEN, DAY, OK FROM roads ORDER BY se_row_id";

// Each part must occur in `text`, in this order.
void expect_in_order(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    const std::size_t found = text.find(part, at);
    EXPECT_NE(found, std::string::npos) << "missing after offset " << at << ": " << part;
    // Stopping here matters: npos plus the length of the part would wrap round to a small offset,
    // and the later parts would be searched from a meaningless place.
    if (found == std::string::npos) return;
    // The search resumes behind the match, so parts cannot overlap. Two parts that each begin and
    // end with a newline therefore need a blank line between them in the text.
    at = found + part.size();
  }
}

TEST(DatabaseLoad, CreateLoadsRegistersAndIndexes) {
  E2eRun run;
  write_roads(run, 3);
  const CommandResult result = run.run("create", {"-log"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(E2eRun::console_of(result), console_lines(kCreated));
  // The log repeats the console messages behind an @ sign and adds the SQL statements. Their order
  // is checked as well: table, registration, rows, commit, and only then the indexes and
  // statistics.
  expect_in_order(
      run.log(),
      {"\n@ Spatial Dorvane Module mapfeed utility",
       "\n@ Executing CREATE TABLE roads statement ...\n\nCREATE TABLE roads\n(",
       "\n@ Executing INSERT INTO geometry_columns statement ...\n\nINSERT INTO geometry_columns",
       "\n@ Preparing INSERT INTO roads statement ...\n\nINSERT INTO roads\n(",
       "\n@ Beginning transaction.\n", "\n@ Committing work.\n", "\n@ Inserted 3 row(s).\n",
       "\n@ Rejected 0 row(s).\n",
       "\n@ Building B-tree index on column roads.se_row_id ...\n\nCREATE UNIQUE INDEX",
       "\n@ Defining primary key constraint on column roads.se_row_id ...\n\nALTER TABLE",
       "\n@ Building R-tree index on column roads.geom ...\n\nCREATE INDEX roads_ix2",
       "\n@ Updating statistics for table roads ...\n\nUPDATE STATISTICS FOR TABLE roads;",
       "\n@ Elapsed time "});
  EXPECT_EQ(run.query(kRows), (QueryRows{{"1", "road 1", "1", "1.5", "2017-01-01", "1"},
                                         {"2", "road 2", "2", "2.5", "2017-01-02", "1"},
                                         {"3", "road 3", "3", "3.5", "2017-01-03", "1"}}));
  // Without -srid the table is registered under SRID 0, both in geometry_columns and in the
  // GeoPackage's own gpkg_geometry_columns.
  EXPECT_EQ(run.query("SELECT f_table_name, f_geometry_column, srid FROM geometry_columns"),
            (QueryRows{{"roads", "geom", "0"}}));
  EXPECT_EQ(run.query("SELECT table_name, column_name, geometry_type_name, srs_id FROM "
                      "gpkg_geometry_columns"),
            (QueryRows{{"roads", "geom", "POINT", "0"}}));
  EXPECT_TRUE(run.has_table("rtree_roads_geom"));
  // The R-tree holds one entry for each loaded point.
  EXPECT_EQ(run.value("SELECT count(*) FROM rtree_roads_geom"), "3");
}

TEST(DatabaseLoad, CreateOfAnExistingTableFailsAndLeavesItAlone) {
  E2eRun run;
  write_roads(run, 3);
  // A fatal assertion, since the second create proves nothing unless the first one made the table.
  ASSERT_EQ(run.run("create").exit_code, 0);
  const CommandResult again = run.run("create", {"-log"});
  EXPECT_EQ(again.exit_code, 1);
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(again.err.rfind("\nEXEC SQL error ...\n\n  -310: ", 0), 0u) << again.err;
  expect_in_order(run.log(), {"\n@ Executing CREATE TABLE roads statement ...",
                              "\n@ EXEC SQL error ...\n\n  -310: "});
  // Still three rows and one registration: the failed run neither added to the table nor
  // registered it again.
  EXPECT_EQ(run.value("SELECT count(*) FROM roads"), "3");
  EXPECT_EQ(run.value("SELECT count(*) FROM geometry_columns"), "1");
}

TEST(DatabaseLoad, InitReplacesTheTableWhetherOrNotItExists) {
  for (const bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "exists" : "new");
    E2eRun run;
    write_roads(run, 3);
    if (exists) {
      ASSERT_EQ(run.run("create").exit_code, 0);
    }
    const CommandResult result = run.run("init", {"-log"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(E2eRun::console_of(result), console_lines(kCreated));
    const std::string log = run.log();
    // The two sides must agree: the failed drop with -206 is logged exactly when there was no
    // table to drop. It appears in the log alone, as stderr is empty and the status is 0 in both
    // cases.
    EXPECT_EQ(log.find("Error attempting to drop table ...\n\n  -206: ") != std::string::npos,
              !exists);
    expect_in_order(log, {"\n@ Executing DROP TABLE roads statement ...\n\nDROP TABLE roads;\n",
                          "\n@ Executing DELETE FROM geometry_columns statement ...",
                          "\n@ Executing CREATE TABLE roads statement ..."});
    // Had init kept the old contents, the existing case would count 6 rows and 2 registrations
    // here.
    EXPECT_EQ(run.value("SELECT count(*) FROM roads"), "3");
    EXPECT_EQ(run.value("SELECT count(*) FROM geometry_columns"), "1");
  }
}

TEST(DatabaseLoad, AppendContinuesTheRowNumbers) {
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty table" : "table with rows");
    E2eRun run;
    if (empty) {
      // A data set without rows still creates the table, which gives append a table with no
      // highest row number to continue from.
      write_roads(run, 0);
      ASSERT_EQ(run.run("create").exit_code, 0);
    } else {
      write_roads(run, 2);
      ASSERT_EQ(run.run("create").exit_code, 0);
    }
    // Replaces the input files with three new rows; the table from the first run stays in the
    // database.
    write_roads(run, 3);
    const CommandResult result = run.run("append");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(E2eRun::console_of(result),
              console_lines({"Beginning transaction.", "Committing work.", "Inserted 3 row(s).",
                             "Rejected 0 row(s).", "Statistics not updated for table roads.",
                             "Elapsed time *"}));
    const QueryRows ids = run.query("SELECT se_row_id, NAME FROM roads ORDER BY se_row_id");
    // Numbering goes on from the highest number present. Two old rows make the new ones 3, 4 and
    // 5, while an empty table starts at 1 and ends at 3. The last row is road 3 of the second file
    // in both cases.
    ASSERT_EQ(ids.size(), empty ? 3u : 5u);
    EXPECT_EQ(ids.back(), (std::vector<std::string>{empty ? "3" : "5", "road 3"}));
  }
}

TEST(DatabaseLoad, MatchingProjectionLoads) {
  E2eRun run;
  // The same system as the catalogue's text, spelt differently.
  write_roads(run, 3,
              "GEOGCS[\"gcs_wgs_1984\", DATUM[\"D_WGS_1984\", "
              "SPHEROID[\"WGS_1984\",6378137,298.257223563]],"
              "PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]]");
  const CommandResult result = run.run("create", {"-srid", "4326"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_code, 0);
  // The numeric SRID was accepted although names, case and spacing of the projection text differ,
  // and it is the one registered for the table.
  EXPECT_EQ(run.value("SELECT srs_id FROM gpkg_geometry_columns"), "4326");
}

TEST(DatabaseLoad, NoIndexSkipsTheIndexes) {
  E2eRun run;
  write_roads(run, 3);
  const CommandResult result = run.run("create", {"-noidx"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(
      E2eRun::console_of(result),
      console_lines(
          {"Beginning transaction.", "Committing work.", "Inserted 3 row(s).", "Rejected 0 row(s).",
           "Indexes not built/statistics not updated for table roads.", "Elapsed time *"}));
  // Skipping the indexes must not cost any data: the R-tree table is absent, yet all three rows
  // are there.
  EXPECT_FALSE(run.has_table("rtree_roads_geom"));
  EXPECT_EQ(run.value("SELECT count(*) FROM roads"), "3");
}

// An end beyond the last record is no error: -e 99 on three rows loads all three.
TEST(DatabaseLoad, RowRanges) {
  const struct {
    std::vector<std::string> range;
    std::vector<std::string> names;
  } cases[] = {
      {{"-b", "2", "-e", "3"}, {"road 2", "road 3"}},
      {{"-e", "99"}, {"road 1", "road 2", "road 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.range));
    E2eRun run;
    write_roads(run, 3);
    const CommandResult result = run.run("create", c.range);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_code, 0);
    QueryRows expected;
    // Row numbers count the loaded rows, not the records of the file. With -b 2 -e 3, road 2 gets
    // number 1 and road 3 gets number 2.
    for (std::size_t i = 0; i < c.names.size(); ++i)
      expected.push_back({std::to_string(i + 1), c.names[i]});
    EXPECT_EQ(run.query("SELECT se_row_id, NAME FROM roads ORDER BY se_row_id"), expected);
  }
}

// Byte offset of the record of row r (from 1) in a .shp file of points.
std::size_t point_record_at(int row) {
  // A .shp file starts with a 100-byte header, and a point record takes 28 bytes: 8 for its own
  // header and 20 for the type and two doubles. Row 1 is at 100, row 3 at 156 and row 5 at 212.
  return 100 + 28 * static_cast<std::size_t>(row - 1);
}

// Overwrites four bytes in place, highest byte first, as the shapefile format stores record
// numbers, offsets and lengths. The value 108 becomes 00 00 00 6C. The caller must make sure that
// at + 3 lies inside the buffer.
void put_be_int32(std::vector<unsigned char>& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + static_cast<std::size_t>(i)] =
        static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (24 - 8 * i));
  }
}

TEST(DatabaseLoad, RecordNumbersAndGaps) {
  // Each case edits the bytes of a sound six-point set. An index entry is 8 bytes behind a
  // 100-byte header and starts with the record's offset in 16-bit words, hence the divisions by 2.
  const struct {
    const char* name;
    std::function<void(ShapeFiles&)> damage;
    int exit_code;
    std::string message;
  } cases[] = {
      {"gap",
       [](ShapeFiles& files) {
         // Four zero bytes go in at 212, ahead of record 5, so records 5 and 6 move to 216 and
         // 244.
         files.shp.insert(files.shp.begin() + static_cast<long>(point_record_at(5)), 4, 0);
         // The index has to follow the moved records: entry 5, at byte 132, becomes 216 / 2 = 108,
         // and entry 6, at byte 140, becomes 244 / 2 = 122.
         put_be_int32(files.shx, 100 + 8 * 4,
                      static_cast<std::int32_t>((point_record_at(5) + 4) / 2));
         put_be_int32(files.shx, 100 + 8 * 5,
                      static_cast<std::int32_t>((point_record_at(6) + 4) / 2));
       },
       0, "\nThe gap found before record 5 while reading the .shp file was skipped.\n"},
      {"index_points_at_the_record_itself",
       [](ShapeFiles& files) { put_be_int32(files.shp, point_record_at(3), 7); }, 1,
       "\nUnexpected record number read from .shp file for record 3.\n"},
      {"index_leads_to_another_record",
       [](ShapeFiles& files) {
         // Record 3 is renumbered to 7, and its index entry is pointed at 184 / 2 = 92, the place
         // of record 4. The reader must refuse this rather than load the wrong shape as row 3.
         put_be_int32(files.shp, point_record_at(3), 7);
         put_be_int32(files.shx, 100 + 8 * 2, static_cast<std::int32_t>(point_record_at(4) / 2));
       },
       1, "\nUnexpected record number read from .shp file for record 3.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    E2eRun run;
    // Writes the complete set, including the attribute table; only the .shp and .shx are then
    // replaced by the damaged bytes.
    write_roads(run, 6);
    ShapeFiles files = shape_file_bytes(shape_type::point, roads_points(6));
    c.damage(files);
    write_file_bytes(run.dir.file("roads.shp"), files.shp);
    write_file_bytes(run.dir.file("roads.shx"), files.shx);
    const CommandResult result = run.run("create", {"-log"});
    EXPECT_EQ(result.exit_code, c.exit_code);
    if (c.exit_code == 0) {
      EXPECT_EQ(result.err, "");
      EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
      // The leading newline is dropped because in the log the @ sign stands between the line break
      // and the message.
      EXPECT_NE(run.log().find(c.message.substr(1)), std::string::npos);
      EXPECT_EQ(run.value("SELECT count(*) FROM roads"), "6");
    } else {
      EXPECT_EQ(before_stop_notice(result.err), c.message);
      EXPECT_EQ(run.value("SELECT count(*) FROM roads"), "0");  // the transaction was not committed
    }
  }
}

// The last double of a hex blob: the M of a POINT M.
double last_double(const std::string& hex) {
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<unsigned char>(
        std::stoi(hex.substr(hex.size() - 16 + 2 * static_cast<std::size_t>(i), 2), nullptr, 16));
  }
  double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

TEST(DatabaseLoad, MeasuresBelowTheFloorTakeTheFalseM) {
  E2eRun run;
  // The fourth number is the measure. The first value lies below the floor of -1e39 and is
  // replaced; the second equals the floor and has to stay, since only smaller values are changed.
  std::vector<TestShape> shapes = {make_point(shape_type::point_m, {1, 2, 0, -1e40}),
                                   make_point(shape_type::point_m, {1, 2, 0, -1e39})};
  write_data_set(run.dir.file("roads"), shape_type::point_m, shapes,
                 roads_table({{"a", "1", "1", "20170101", "T"}, {"b", "2", "2", "20170101", "F"}}));
  const CommandResult result = run.run("create", {"-log"});
  EXPECT_EQ(result.exit_code, 0);
  const std::string message =
      "m value -1e+40 at 0 is less than -1e+39, using the spatial reference system falsem 0 "
      "instead";
  EXPECT_NE(result.out.find("\n" + message + "\n"), std::string::npos) << result.out;
  EXPECT_NE(run.log().find("\n@ " + message + "\n"), std::string::npos);
  const QueryRows blobs = run.query("SELECT hex(geom) FROM roads ORDER BY se_row_id");
  ASSERT_EQ(blobs.size(), 2u);
  // Exact comparison is right here: the stored doubles are copied, not computed.
  EXPECT_EQ(last_double(blobs[0][0]), 0.0);
  EXPECT_EQ(last_double(blobs[1][0]), -1e39);
}

// Empty fields and the logical value ? load as NULL. Text in a number field, or month 13 with day
// 41 in a date field, rejects only that row: the load goes on and still ends with status 0.
TEST(DatabaseLoad, AttributesNullsAndRejectedRows) {
  E2eRun run;
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(5),
                 roads_table({{"main", "12", "1.250", "20170131", "y"},
                              {"", "", "", "", "?"},
                              {"bad number", "x1", "1", "20170101", "T"},
                              {"bad date", "1", "1", "20171341", "n"},
                              {"last", "99", "-0.001", "19991231", "F"}}));
  const CommandResult result = run.run("create", {"-log"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_code, 0);
  expect_in_order(result.out, {"\nRejecting row 3 ...\n\n -1213: ",
                               "\nRejecting row 4 ...\n\n -1218: Value '20171341' of date field "
                               "DAY is not a date of the form yyyymmdd\n",
                               "\nInserted 3 row(s).\n\nRejected 2 row(s).\n"});
  expect_in_order(run.log(), {"\n@ Rejecting row 3 ...", "\n@ Rejecting row 4 ..."});
  // Rejected rows use up their numbers, so the last row is 5 rather than 3. Logical y is stored as
  // 1 and F as 0.
  EXPECT_EQ(run.query(kRows), (QueryRows{{"1", "main", "12", "1.25", "2017-01-31", "1"},
                                         {"2", "NULL", "NULL", "NULL", "NULL", "NULL"},
                                         {"5", "last", "99", "-0.001", "1999-12-31", "0"}}));
}

// The run ends in its second piece, after one of its rows went in: the
// committed piece stays, the open one is rolled back as the process ends, and
// no journal is left for the next reader to roll back.
TEST(DatabaseLoad, UnexpectedLogicalValueEndsTheRun) {
  E2eRun run;
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(4),
                 roads_table({{"a", "1", "1", "20170101", "T"},
                              {"b", "2", "1", "20170101", "T"},
                              {"c", "3", "1", "20170101", "T"},
                              {"d", "4", "1", "20170101", "X"}}));
  // With -c 2, rows 1 and 2 form the first piece and rows 3 and 4 the second. The X in row 4 stops
  // the run when row 3 is already inserted, so 3 must be missing from the result.
  const CommandResult result = run.run("create", {"-c", "2"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(before_stop_notice(result.err), "\nUnexpected logical value 'X'\n");
  // This has to come before the query, because opening the database could itself roll back a
  // leftover journal and hide it.
  EXPECT_FALSE(std::filesystem::exists(run.gpkg() + "-journal"));
  EXPECT_EQ(run.query("SELECT group_concat(se_row_id) FROM roads"), (QueryRows{{"1,2"}}));
}

}  // namespace
