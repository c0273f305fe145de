/*
 * Feeds SQL texts to recognise_statement and compares the kind and the extracted parts with a
 * table of expectations. parts_of flattens a StatementForm into one labelled line, so that a
 * single string comparison covers the names, columns, values and trace settings together. The
 * cases run from the utility's own texts through tables in a schema and free layout to near
 * misses, which must come back as FormKind::other with no parts. A new form needs a row here for
 * its accepted text and rows for the closest texts that must not match.
 */
#include "sqlclient/statement_forms.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The form's parts in one line, the empty ones left out.
std::string parts_of(const StatementForm& form) {
  std::string parts;
  // Puts a blank before each part but the first and skips an empty value, label included. A field
  // that a form fills by mistake therefore shows up as an extra part and fails the comparison,
  // without the rows having to list the unused fields.
  const auto add = [&parts](const char* label, const std::string& value) {
    if (!value.empty()) parts.append(parts.empty() ? "" : " ").append(label).append(value);
  };
  add("table=", form.table);
  add("column=", form.column);
  add("index=", form.index);
  add("opclass=", form.operator_class);
  add("in=", form.dbspace);
  // A column is written as name:type, then its arguments in brackets, then ! for NOT NULL. LEN
  // decimal(12,3) gives col=LEN:decimal(12,3), and se_row_id integer not null gives
  // col=se_row_id:integer!. The colon keeps the text from being empty, so add does not drop a
  // column.
  for (const FormColumn& column : form.columns) {
    std::string written = column.name + ":" + column.type;
    for (std::size_t i = 0; i < column.arguments.size(); ++i)
      written.append(i == 0 ? "(" : ",").append(std::to_string(column.arguments[i]));
    if (!column.arguments.empty()) written.append(")");
    add("col=", written + (column.not_null ? "!" : ""));
  }
  // The order of the names is kept, so a form that lists them in another order than the statement
  // does fails.
  for (const std::string& name : form.names) add("name=", name);
  // Just the token's text is shown: the literal 'gis' and the keyword USER look alike here, and
  // the kind of token goes unchecked. An empty literal would leave no trace in the line.
  for (const SqlToken& value : form.values) add("value=", value.text);
  add("trace=", form.trace_file);
  // Zero stands for no level, so a trace statement with level 0 would read like one without; a
  // negative level such as -1 is shown.
  if (form.trace_level != 0) add("level=", std::to_string(form.trace_level));
  return parts;
}

// Where two forms begin alike, the rest of the text decides: CREATE UNIQUE INDEX with btree and
// CREATE INDEX with an operator class and rtree are different kinds, and an INSERT into
// geometry_columns with literal values is not the INSERT with question marks used for a data
// table.
TEST(StatementFormsTest, RecognisesEachFormOnceWithItsParts) {
  struct Case {
    const char* text;
    FormKind kind;
    // Written as parts_of prints it, in its fixed order of labels rather than in the order of the
    // statement; in=dbs1 comes before the columns although IN follows them in the text.
    const char* parts;
  };
  // Some things are matched but not reported: the PUT and size clauses of CREATE TABLE, and the
  // name geometry_columns in the catalogue statements. A schema and a table name given as two
  // conditions of a DELETE are joined, so 'gis' and 'roads' give table=gis.roads, while a schema
  // alone is no form. An INSERT needs as many values as names: two names with one question mark
  // fall to other. The final semicolon may be missing, but nothing may follow it.
  const Case cases[] = {
      // The utility's texts, as it writes them.
      {"DROP TABLE roads;", FormKind::drop_table, "table=roads"},
      {"DELETE FROM geometry_columns WHERE f_table_name = 'roads';", FormKind::catalogue_delete,
       "table=roads"},
      {"CREATE TABLE roads\n(\n\tse_row_id integer not null,\n\tNAME char(20),\n\tLEN "
       "decimal(12,3),\n\tgeom ST_MultiLineString\n) IN dbs1 PUT geom IN (sb1,sb2) EXTENT SIZE 64 "
       "NEXT SIZE 32;",
       FormKind::create_table,
       "table=roads in=dbs1 col=se_row_id:integer! col=NAME:char(20) col=LEN:decimal(12,3) "
       "col=geom:ST_MultiLineString"},
      {"CREATE TABLE t\n(\n\tse_row_id integer not null,\n\tg ST_Point\n) NEXT SIZE 8;",
       FormKind::create_table, "table=t col=se_row_id:integer! col=g:ST_Point"},
      {"INSERT INTO geometry_columns\n(\n        f_table_catalog,\n        f_table_schema,\n"
       "        f_table_name,\n        f_geometry_column,\n        geometry_type,\n"
       "        srid\n)\nVALUES ('gis', USER, 'roads', 'geom', 9, -1);",
       FormKind::catalogue_insert,
       "name=f_table_catalog name=f_table_schema name=f_table_name name=f_geometry_column "
       "name=geometry_type name=srid value=gis value=USER value=roads value=geom value=9 "
       "value=-1"},
      {"INSERT INTO roads\n(\n\tse_row_id,\n\tNAME,\n\tgeom\n)\nVALUES(?,?,?);", FormKind::insert,
       "table=roads name=se_row_id name=NAME name=geom"},
      {"LOCK TABLE roads IN EXCLUSIVE MODE;", FormKind::lock_table, "table=roads"},
      {"SELECT MAX(se_row_id) FROM roads;", FormKind::max_row_id, "table=roads"},
      {"CREATE UNIQUE INDEX roads_ix1 ON roads(se_row_id) USING btree;", FormKind::btree_index,
       "table=roads column=se_row_id index=roads_ix1"},
      {"ALTER TABLE roads ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT roads_pk;",
       FormKind::primary_key, "table=roads column=se_row_id index=roads_pk"},
      {"CREATE INDEX roads_ix2 ON roads(geom ST_Geometry_ops) USING rtree;", FormKind::rtree_index,
       "table=roads column=geom index=roads_ix2 opclass=ST_Geometry_ops"},
      {"UPDATE STATISTICS FOR TABLE roads;", FormKind::update_statistics, "table=roads"},
      {"EXECUTE FUNCTION SE_Trace('/tmp/a b,c.trc',2);", FormKind::trace,
       "trace=/tmp/a b,c.trc level=2"},
      {"select srid from geometry_columns where f_table_name = ? and f_geometry_column = ?",
       FormKind::srid_lookup, "name=f_table_name name=f_geometry_column"},

      // A table in a schema, and its indexes, as the utility names them.
      {"DROP TABLE gis.roads;", FormKind::drop_table, "table=gis.roads"},
      {"DELETE FROM geometry_columns WHERE f_table_schema = 'gis' AND f_table_name = 'roads';",
       FormKind::catalogue_delete, "table=gis.roads"},
      {"CREATE TABLE gis.roads\n(\n\tse_row_id integer not null,\n\tgeom ST_Point\n);",
       FormKind::create_table, "table=gis.roads col=se_row_id:integer! col=geom:ST_Point"},
      {"INSERT INTO gis.roads\n(\n\tse_row_id,\n\tgeom\n)\nVALUES(?,?);", FormKind::insert,
       "table=gis.roads name=se_row_id name=geom"},
      {"LOCK TABLE gis.roads IN EXCLUSIVE MODE;", FormKind::lock_table, "table=gis.roads"},
      {"SELECT MAX(se_row_id) FROM gis.roads;", FormKind::max_row_id, "table=gis.roads"},
      {"CREATE UNIQUE INDEX gis.roads_ix1 ON gis.roads(se_row_id) USING btree;",
       FormKind::btree_index, "table=gis.roads column=se_row_id index=gis.roads_ix1"},
      {"ALTER TABLE gis.roads ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT gis.roads_pk;",
       FormKind::primary_key, "table=gis.roads column=se_row_id index=gis.roads_pk"},
      {"CREATE INDEX gis.roads_ix2 ON gis.roads(geom ST_Geometry_ops) USING rtree;",
       FormKind::rtree_index,
       "table=gis.roads column=geom index=gis.roads_ix2 opclass=ST_Geometry_ops"},
      {"UPDATE STATISTICS FOR TABLE gis.roads;", FormKind::update_statistics, "table=gis.roads"},
      {"select srid from geometry_columns where f_table_schema = ? and f_table_name = ? and "
       "f_geometry_column = ?",
       FormKind::srid_lookup, "name=f_table_schema name=f_table_name name=f_geometry_column"},

      // Letter case and layout do not matter; names keep their spelling; a
      // literal's doubled quote is one.
      {"drop   table\n\tRoads", FormKind::drop_table, "table=Roads"},
      {"create table T (A Decimal(5), B st_point NOT NULL) in D;", FormKind::create_table,
       "table=T in=D col=A:Decimal(5) col=B:st_point!"},
      {"delete from GEOMETRY_COLUMNS where F_TABLE_NAME='it''s'", FormKind::catalogue_delete,
       "table=it's"},
      {"execute function se_trace('x.trc', -1)", FormKind::trace, "trace=x.trc level=-1"},

      // Near misses are no form.
      {"DROP TABLE IF EXISTS roads;", FormKind::other, ""},
      {"DROP TABLE \"roads\";", FormKind::other, ""},  // a quoted name is not a plain one
      {"DROP TABLE a; DROP TABLE b;", FormKind::other, ""},
      {"DELETE FROM geometry_columns WHERE f_table_name = 't' OR 1 = 1;", FormKind::other, ""},
      {"DELETE FROM geometry_columns WHERE f_table_name = 'unterminated;", FormKind::other, ""},
      {"CREATE TABLE t (a integer) EXTENT SIZE 16 IN dbs;", FormKind::other, ""},  // order
      {"CREATE TABLE t (a integer) garbage;", FormKind::other, ""},
      {"CREATE TABLE t (a decimal(1,2,3));", FormKind::other, ""},
      {"CREATE TABLE t (a char());", FormKind::other, ""},
      {"CREATE TABLE t (a double precision);", FormKind::other, ""},
      {"INSERT INTO geometry_columns (f_table_name) VALUES ('t', 'u');", FormKind::other, ""},
      {"INSERT INTO geometry_columns (f_table_name) VALUES (CURRENT_USER);", FormKind::other, ""},
      {"INSERT INTO roads (a, b) VALUES (?);", FormKind::other, ""},
      {"INSERT INTO roads (a) VALUES (1);", FormKind::other, ""},
      {"LOCK TABLE roads IN SHARE MODE;", FormKind::other, ""},
      {"SELECT MAX(id) FROM roads;", FormKind::other, ""},
      {"CREATE UNIQUE INDEX i ON t(se_row_id);", FormKind::other, ""},
      {"CREATE INDEX i ON t(g) USING rtree;", FormKind::other, ""},
      {"UPDATE t SET a = 1;", FormKind::other, ""},
      {"EXECUTE FUNCTION SE_Trace('roads.trc');", FormKind::other, ""},
      {"EXECUTE FUNCTION SE_Trace('roads.trc',2.5);", FormKind::other, ""},
      {"select srid from geometry_columns where f_table_name = 'roads'", FormKind::other, ""},
      {"DROP TABLE gis.;", FormKind::other, ""},
      {"DROP TABLE a.b.c;", FormKind::other, ""},
      {"DELETE FROM geometry_columns WHERE f_table_schema = 'gis';", FormKind::other, ""},
      {"select srid from geometry_columns where f_table_schema = ? and f_geometry_column = ?",
       FormKind::other, ""},
      {"", FormKind::other, ""},
  };
  for (const Case& c : cases) {
    // The checks below do not stop the loop, so one run reports each failing row; the trace adds
    // the statement to the failure, as the rows have no names.
    SCOPED_TRACE(c.text);
    const StatementForm form = recognise_statement(c.text);
    // Cast to int so that a failure prints the two kinds as plain numbers.
    EXPECT_EQ(static_cast<int>(form.kind), static_cast<int>(c.kind));
    // Compared for the near misses too: a text that matches a form halfway, such as DROP TABLE
    // a.b.c, must not leave the parts read so far in the result.
    EXPECT_EQ(parts_of(form), c.parts);
  }
}

}  // namespace
