/*
 * Compares the SQL that each compose function writes, character by character, with a fixed text.
 * The compose functions take their input from the globals run_settings, shp_header and dbf_table,
 * so a test first calls set_up_run and then adjusts single settings. The helper composed runs one
 * function on a buffer and returns the text, and fatal_message_of catches the message where a type
 * is not supported. Settings made after set_up_run last until its next call.
 */
#include "sqltext/statement_texts.hpp"

#include <gtest/gtest.h>

#include "cli/run_settings.hpp"
#include "shapefile/dbf_table.hpp"
#include "shapefile/shape_file_header.hpp"
#include "support/fatal_capture.hpp"

namespace {

// One DBF column as a test states it. The name is a bare pointer, so it must outlive the
// set_up_run call that reads it; string literals do.
struct Field {
  const char* name;
  char type;
  int width;
  int decimals;
};

// Replaces run_settings and dbf_table whole, so that no setting of an earlier test leaks in; of
// shp_header only the shape type changes. The default type 3 yields an ST_MultiLineString column.
void set_up_run(std::vector<Field> fields, std::int32_t shape_type = 3) {
  run_settings = RunSettings{};
  run_settings.tabname = "roads";
  run_settings.colname = "geom";
  run_settings.database = "gis";
  shp_header.shape_type = shape_type;
  dbf_table = DbfTable{};
  // The count is kept apart from the four lists, which run in parallel: entry i of each describes
  // field i.
  dbf_table.field_count = static_cast<std::int32_t>(fields.size());
  for (const Field& f : fields) {
    dbf_table.fnam.push_back(f.name);
    dbf_table.ftyp.push_back(f.type);
    dbf_table.flen.push_back(f.width);
    dbf_table.fdec.push_back(f.decimals);
  }
}

std::string composed(void (*compose)(TextBuffer&)) {
  TextBuffer buffer;
  // Text already in the buffer makes a compose function that appends instead of replacing fail the
  // comparison.
  buffer.text = "old content";
  compose(buffer);
  return buffer.text;
}

}  // namespace

TEST(StatementTexts, CreateTableWithStorageClauses) {
  set_up_run({{"NAME", 'C', 20, 0}, {"LANES", 'N', 2, 0}, {"LEN", 'N', 12, 3}});
  run_settings.dbspace_given = true;
  run_settings.dbspace = "dbs1";
  run_settings.initial_extent_size_given = true;
  run_settings.initial_extent_size = 64;
  // Neither an sbspace list nor a next extent size is given yet, so the text must have no PUT and
  // no NEXT SIZE.
  EXPECT_EQ(
      composed(compose_create_table),
      "CREATE TABLE roads\n(\n\tse_row_id integer not null,\n\tNAME char(20),\n\tLANES "
      "smallint,\n\tLEN decimal(12,3),\n\tgeom ST_MultiLineString\n) IN dbs1 EXTENT SIZE 64;");
  // Added on top of the first settings without a new set_up_run, so dbs1 and the extent size 64
  // still apply.
  run_settings.sbspace_list_given = true;
  run_settings.sbspace_list = "sbs1,sbs2";
  run_settings.next_extent_size_given = true;
  run_settings.next_extent_size = 16;
  const std::string text = composed(compose_create_table);
  // Adding 1 skips the line break and starts the comparison at the bracket that closes the column
  // list. The bracket in char(20) follows no line break and is not taken for it.
  EXPECT_EQ(text.substr(text.find("\n)") + 1),
            ") IN dbs1 PUT geom IN (sbs1,sbs2) EXTENT SIZE 64 NEXT SIZE 16;");
}

// Type N without decimals is chosen by width: up to 4 digits smallint, 5 to 9 integer, from 10
// decimal. The largest 9-digit number, 999999999, still fits 32 bits, while 10 digits may not. A
// decimal count above zero gives decimal at width 4 too, and a count of 255 leaves out the scale.
TEST(StatementTexts, ColumnTypeByLetterWidthAndDecimals) {
  const struct {
    Field field;
    const char* column;
  } cases[] = {
      {{"A", 'C', 254, 0}, "A char(254)"},
      {{"A", 'D', 8, 0}, "A date"},
      {{"A", 'F', 19, 11}, "A float"},
      {{"A", 'L', 1, 0}, "A boolean"},
      {{"A", 'N', 1, 0}, "A smallint"},
      {{"A", 'N', 4, 0}, "A smallint"},
      {{"A", 'N', 5, 0}, "A integer"},
      {{"A", 'N', 9, 0}, "A integer"},
      {{"A", 'N', 10, 0}, "A decimal(10,0)"},
      {{"A", 'N', 4, 1}, "A decimal(4,1)"},
      {{"A", 'N', 19, 255}, "A decimal(19)"},
      {{"A", 'N', 3, 255}, "A decimal(3)"},
      {{"A", 'N', 200, 200}, "A decimal(200,200)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    // Shape type 1 gives the ST_Point column at the end of each expected text.
    set_up_run({c.field}, 1);
    EXPECT_EQ(composed(compose_create_table), std::string("CREATE TABLE roads\n(\n\tse_row_id "
                                                          "integer not null,\n\t") +
                                                  c.column + ",\n\tgeom ST_Point\n);");
  }
}

TEST(StatementTexts, UnsupportedTypesEndTheRun) {
  set_up_run({{"MEMO", 'M', 10, 0}});
  EXPECT_EQ(fatal_message_of([] { composed(compose_create_table); }),
            "Support for field type M not implemented.");
  // With no fields, only the shape type can be what ends the run.
  set_up_run({}, 31);
  EXPECT_EQ(fatal_message_of([] { composed(compose_create_table); }),
            "UDT for shape type 31 not defined.");
}

// The separators must still come out right when the row id is followed directly by the geometry,
// and the insert then has just two placeholders.
TEST(StatementTexts, TableWithoutFields) {
  set_up_run({}, 8);
  EXPECT_EQ(composed(compose_create_table),
            "CREATE TABLE roads\n(\n\tse_row_id integer not null,\n\tgeom ST_MultiPoint\n);");
  EXPECT_EQ(composed(compose_insert),
            "INSERT INTO roads\n(\n\tse_row_id,\n\tgeom\n)\nVALUES(?,?);");
}

// One set-up serves the whole list. Shape type 5 appears in the catalogue row as geometry type 11,
// and the negative srid shows that the sign is kept. The insert has five placeholders: row id,
// three fields and geometry.
TEST(StatementTexts, EveryOtherStatement) {
  set_up_run({{"NAME", 'C', 20, 0}, {"LANES", 'N', 2, 0}, {"LEN", 'N', 12, 3}}, 5);
  run_settings.srid = -7;
  const struct {
    void (*compose)(TextBuffer&);
    const char* text;
  } cases[] = {
      {compose_drop_table, "DROP TABLE roads;"},
      {compose_lock_table, "LOCK TABLE roads IN EXCLUSIVE MODE;"},
      {compose_catalogue_delete, "DELETE FROM geometry_columns WHERE f_table_name = 'roads';"},
      {compose_btree_index, "CREATE UNIQUE INDEX roads_ix1 ON roads(se_row_id) USING btree;"},
      {compose_primary_key,
       "ALTER TABLE roads ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT roads_pk;"},
      {compose_rtree_index, "CREATE INDEX roads_ix2 ON roads(geom ST_Geometry_ops) USING rtree;"},
      {compose_update_statistics, "UPDATE STATISTICS FOR TABLE roads;"},
      {compose_select_max_row_id, "SELECT MAX(se_row_id) FROM roads;"},
      {compose_catalogue_insert,
       "INSERT INTO geometry_columns\n(\n        f_table_catalog,\n        f_table_schema,\n"
       "        f_table_name,\n        f_geometry_column,\n        geometry_type,\n        srid\n"
       ")\nVALUES ('gis', USER, 'roads', 'geom', 11, -7);"},
      {compose_insert,
       "INSERT INTO roads\n(\n\tse_row_id,\n\tNAME,\n\tLANES,\n\tLEN,\n\tgeom\n)\n"
       "VALUES(?,?,?,?,?);"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(composed(c.compose), c.text);
  }
}

// Far beyond the size that a fixed statement buffer would hold.
TEST(StatementTexts, LongStatementsAreNeitherCutNorOverrun) {
  std::vector<Field> fields(2000, {"LONG_NAME_1", 'N', 30, 12});
  set_up_run(fields, 5);
  std::string expected = "CREATE TABLE roads\n(\n\tse_row_id integer not null,";
  // Each pass adds 29 characters, so 2000 fields give 58000, well over the bound asserted below.
  for (int i = 0; i < 2000; ++i) expected += "\n\tLONG_NAME_1 decimal(30,12),";
  expected += "\n\tgeom ST_MultiPolygon\n);";
  // Stops the test if the expected text ever becomes too short to prove anything.
  ASSERT_GT(expected.size(), 32767u);
  EXPECT_EQ(composed(compose_create_table), expected);
}
