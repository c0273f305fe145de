/*
 * Checks how map_pg_statement recognises a statement by its form and rewrites it for PostgreSQL,
 * working on strings alone with no server connection. The first test runs a table of statements
 * and compares the form and the rewritten text of each. The second looks at what the returned
 * PgStatement carries besides the text: table, columns, geometry type, SRID and trace settings.
 * Each call gets one complete statement text and the tests share no state, so a case can be added
 * or moved without touching the others.
 */
#include "engines/postgres/postgres_dialect.hpp"

#include <gtest/gtest.h>

namespace postgres {

namespace {

// The expected texts are compared exactly, so layout counts: a mapped CREATE TABLE keeps its line
// breaks and tabs, while a mapped load INSERT is collapsed to one line. A change to the spacing of
// the mapper's output therefore fails here even if the SQL means the same.
TEST(PostgresDialectTest, MapsEachStatementForm) {
  struct Case {
    const char* name;
    const char* text;
    // FormKind::other marks a text that matched no known form. Its parameter markers are still
    // numbered, so the INSERT with two columns and one marker comes back with VALUES($1) but keeps
    // its unquoted names and its layout.
    FormKind form;
    // Empty for the two catalogue deletes, where the form alone tells the caller what was asked.
    const char* mapped;
  };
  // Names are folded to lower case before they are quoted, because PostgreSQL takes quoted names
  // literally: Gis.roads becomes "gis"."roads". In create-plain, decimal(12,3) grows to
  // decimal(15,3), keeping its scale and gaining three digits before the point. The primary key
  // cases expect the index roads_ix1, which their input never names; it has to agree with the name
  // the btree cases create. The SRID lookup without a schema gains a current_schema() condition,
  // while the one that passes a schema as $1 gains nothing.
  const Case cases[] = {
      {"create-plain",
       "CREATE TABLE roads\n(\n\tse_row_id integer not null,\n\tNAME char(20),\n\tLEN "
       "decimal(12,3),\n\tW float,\n\tgeom ST_MultiLineString\n);",
       FormKind::create_table,
       "CREATE TABLE \"roads\"\n(\n\t\"se_row_id\" integer not null,\n\t\"name\" "
       "varchar(20),\n\t\"len\" "
       "decimal(15,3),\n\t\"w\" double precision,\n\t\"geom\" geometry\n);"},
      // No dBASE width, too large to widen: left for the server to refuse.
      {"create-huge-decimal", "CREATE TABLE t\n(\n\tA decimal(2147483647,5),\n\tg ST_Point\n);",
       FormKind::create_table,
       "CREATE TABLE \"t\"\n(\n\t\"a\" decimal(2147483647,5),\n\t\"g\" geometry\n);"},
      {"create-storage",
       "CREATE TABLE roads\n(\n\tse_row_id integer not null,\n\tgeom ST_Point\n) IN dbs1 PUT geom "
       "IN (sbs1,sbs2) EXTENT SIZE 64 NEXT SIZE 32;",
       FormKind::create_table,
       "CREATE TABLE \"roads\"\n(\n\t\"se_row_id\" integer not null,\n\t\"geom\" geometry\n) "
       "TABLESPACE \"dbs1\";"},
      {"create-extent-only",
       "CREATE TABLE t\n(\n\tse_row_id integer not null,\n\tg ST_Point\n) EXTENT SIZE 64;",
       FormKind::create_table,
       "CREATE TABLE \"t\"\n(\n\t\"se_row_id\" integer not null,\n\t\"g\" geometry\n);"},
      {"catalogue-delete", "DELETE FROM geometry_columns WHERE f_table_name = 'roads';",
       FormKind::catalogue_delete, ""},
      {"btree", "CREATE UNIQUE INDEX roads_ix1 ON roads(se_row_id) USING btree;",
       FormKind::btree_index,
       "CREATE UNIQUE INDEX \"roads_ix1\" ON \"roads\" USING btree (se_row_id);"},
      {"primary-key",
       "ALTER TABLE roads ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT roads_pk;",
       FormKind::primary_key,
       "ALTER TABLE \"roads\" ADD CONSTRAINT \"roads_pk\" PRIMARY KEY USING INDEX \"roads_ix1\";"},
      {"rtree", "CREATE INDEX roads_ix2 ON roads(geom ST_Geometry_ops) USING rtree;",
       FormKind::rtree_index, "CREATE INDEX \"roads_ix2\" ON \"roads\" USING gist (\"geom\");"},
      {"statistics", "UPDATE STATISTICS FOR TABLE roads;", FormKind::update_statistics,
       "ANALYZE \"roads\";"},
      {"lock", "LOCK TABLE roads IN EXCLUSIVE MODE;", FormKind::lock_table,
       "LOCK TABLE \"roads\" IN EXCLUSIVE MODE;"},
      {"drop", "DROP TABLE roads;", FormKind::drop_table, "DROP TABLE \"roads\";"},
      {"max-row-id", "SELECT MAX(se_row_id) FROM roads;", FormKind::max_row_id,
       "SELECT MAX(se_row_id) FROM \"roads\";"},
      {"srid-lookup",
       "select srid from geometry_columns where f_table_name = ? and f_geometry_column = ?",
       FormKind::srid_lookup,
       "select srid from geometry_columns where f_table_name = $1 and f_geometry_column = $2 and "
       "f_table_schema = current_schema()"},
      {"srtext-lookup", "select srtext , falsem from spatial_references where srid = ?",
       FormKind::other, "select srtext , falsem from spatial_references where srid = $1"},
      {"insert", "INSERT INTO roads\n(\n\tse_row_id,\n\tNAME,\n\tgeom\n)\nVALUES(?,?,?);",
       FormKind::insert,
       "INSERT INTO \"roads\" (\"se_row_id\", \"name\", \"geom\") VALUES ($1,$2,$3);"},
      {"insert-not-the-loads", "insert into spatial_references (srid, srtext) values (?, ?)",
       FormKind::other, "insert into spatial_references (srid, srtext) values ($1, $2)"},
      {"markers-in-quotes", "select '?', \"a?\" from t where x = ?", FormKind::other,
       "select '?', \"a?\" from t where x = $1"},
      // A table in a schema: each part quoted; the indexes go into the
      // table's schema, which the server takes their names without.
      {"schema-create",
       "CREATE TABLE Gis.roads\n(\n\tse_row_id integer not null,\n\tg ST_Point\n);",
       FormKind::create_table,
       "CREATE TABLE \"gis\".\"roads\"\n(\n\t\"se_row_id\" integer not null,\n\t\"g\" "
       "geometry\n);"},
      {"schema-btree", "CREATE UNIQUE INDEX gis.roads_ix1 ON gis.roads(se_row_id) USING btree;",
       FormKind::btree_index,
       "CREATE UNIQUE INDEX \"roads_ix1\" ON \"gis\".\"roads\" USING btree (se_row_id);"},
      {"schema-primary-key",
       "ALTER TABLE gis.roads ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT gis.roads_pk;",
       FormKind::primary_key,
       "ALTER TABLE \"gis\".\"roads\" ADD CONSTRAINT \"roads_pk\" PRIMARY KEY USING INDEX "
       "\"roads_ix1\";"},
      {"schema-rtree", "CREATE INDEX gis.roads_ix2 ON gis.roads(geom ST_Geometry_ops) USING rtree;",
       FormKind::rtree_index,
       "CREATE INDEX \"roads_ix2\" ON \"gis\".\"roads\" USING gist (\"geom\");"},
      {"schema-drop", "DROP TABLE gis.roads;", FormKind::drop_table,
       "DROP TABLE \"gis\".\"roads\";"},
      {"schema-catalogue-delete",
       "DELETE FROM geometry_columns WHERE f_table_schema = 'gis' AND f_table_name = 'roads';",
       FormKind::catalogue_delete, ""},
      {"schema-srid-lookup",
       "select srid from geometry_columns where f_table_schema = ? and f_table_name = ? and "
       "f_geometry_column = ?",
       FormKind::srid_lookup,
       "select srid from geometry_columns where f_table_schema = $1 and f_table_name = $2 and "
       "f_geometry_column = $3"},
      {"schema-insert", "INSERT INTO gis.roads\n(\n\tse_row_id,\n\tgeom\n)\nVALUES(?,?);",
       FormKind::insert, "INSERT INTO \"gis\".\"roads\" (\"se_row_id\", \"geom\") VALUES ($1,$2);"},
      // Near misses are not the form: they go unchanged.
      {"index-in-another-schema",
       "CREATE INDEX other.roads_ix2 ON gis.roads(geom ST_Geometry_ops) USING rtree;",
       FormKind::other,
       "CREATE INDEX other.roads_ix2 ON gis.roads(geom ST_Geometry_ops) USING rtree;"},
      {"btree-other-column", "CREATE UNIQUE INDEX t_ix1 ON t(other) USING btree;", FormKind::other,
       "CREATE UNIQUE INDEX t_ix1 ON t(other) USING btree;"},
      {"create-bad-storage",
       "CREATE TABLE t\n(\n\tse_row_id integer not null,\n\tg ST_Point\n) IN x; DROP TABLE y;",
       FormKind::other,
       "CREATE TABLE t\n(\n\tse_row_id integer not null,\n\tg ST_Point\n) IN x; DROP TABLE y;"},
      {"catalogue-other-order",
       "INSERT INTO geometry_columns (f_table_name, f_table_catalog, f_table_schema, "
       "f_geometry_column, geometry_type, srid) VALUES ('t', 'gis', USER, 'g', 11, 0);",
       FormKind::other,
       "INSERT INTO geometry_columns (f_table_name, f_table_catalog, f_table_schema, "
       "f_geometry_column, geometry_type, srid) VALUES ('t', 'gis', USER, 'g', 11, 0);"},
      {"insert-marker-count", "INSERT INTO t\n(\n\tse_row_id,\n\tg\n)\nVALUES(?);", FormKind::other,
       "INSERT INTO t\n(\n\tse_row_id,\n\tg\n)\nVALUES($1);"},
  };
  for (const Case& c : cases) {
    // The checks below sit on the same lines for each case, so a failure could not be told apart
    // without the case's name.
    SCOPED_TRACE(c.name);
    const PgStatement mapped = map_pg_statement(c.text);
    // EXPECT rather than ASSERT, so a wrong form does not hide the text comparison or stop the
    // remaining cases.
    EXPECT_EQ(mapped.form, c.form);
    EXPECT_EQ(mapped.text, c.mapped);
  }
}

// These fields hold values already parsed out of the statement: quotes removed, numbers converted
// and the schema joined to the table name.
TEST(PostgresDialectTest, KeepsWhatTheEngineNeedsFromTheForms) {
  const PgStatement registered = map_pg_statement(
      "INSERT INTO geometry_columns\n(\n        f_table_catalog,\n        f_table_schema,\n"
      "        f_table_name,\n        f_geometry_column,\n        geometry_type,\n        srid\n)\n"
      "VALUES ('gis', USER, 'roads', 'geom', 11, 4267);");
  EXPECT_EQ(registered.form, FormKind::catalogue_insert);
  // The schema here is the keyword USER, not a quoted name, so the table stays unqualified.
  EXPECT_EQ(registered.table, "roads");
  EXPECT_EQ(registered.column, "geom");
  EXPECT_EQ(registered.geometry_type_code, 11);
  EXPECT_EQ(registered.srid, 4267);
  // Ties the parsed code to the type name: 11 from the VALUES list must give MultiPolygon.
  // EXPECT_STREQ compares the characters, where EXPECT_EQ on two C strings would compare pointers.
  EXPECT_STREQ(pg_geometry_type_name(registered.geometry_type_code), "MultiPolygon");

  // A quoted schema is put in front of the table with a dot. This text is also laid out on one
  // line, unlike the one above, so the form must be recognised whatever the white space; the order
  // of the columns does matter, as the catalogue-other-order case shows.
  const PgStatement in_schema = map_pg_statement(
      "INSERT INTO geometry_columns (f_table_catalog, f_table_schema, f_table_name, "
      "f_geometry_column, geometry_type, srid) VALUES ('gis', 'staging', 'roads', 'geom', 1, 0);");
  EXPECT_EQ(in_schema.form, FormKind::catalogue_insert);
  EXPECT_EQ(in_schema.table, "staging.roads");

  const PgStatement insert =
      map_pg_statement("INSERT INTO roads\n(\n\tse_row_id,\n\tNAME,\n\tgeom\n)\nVALUES(?,?,?);");
  EXPECT_EQ(insert.table, "roads");
  // The columns keep the statement's order and spelling: NAME stays in capitals here although the
  // mapped text quotes it as "name". Code that matches these against the server's column names has
  // to allow for the difference in case.
  EXPECT_EQ(insert.columns, (std::vector<std::string>{"se_row_id", "NAME", "geom"}));

  // The two arguments are split into a file name without its quotes and a numeric level.
  const PgStatement trace = map_pg_statement("EXECUTE FUNCTION SE_Trace('roads.trc',2);");
  EXPECT_EQ(trace.form, FormKind::trace);
  EXPECT_EQ(trace.trace_file, "roads.trc");
  EXPECT_EQ(trace.trace_level, 2);
}

}  // namespace

}  // namespace postgres
