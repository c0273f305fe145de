/*
 * Builds the SQL texts of a load from shared globals: names and storage options from run_settings,
 * fields from dbf_table and the shape type from shp_header. Those must be filled before a text
 * that uses them is composed. Each composer starts its text with text_format and adds optional or
 * repeated parts with text_append, so nothing of an earlier statement stays in the buffer. Names
 * go into the text as they stand, with no escaping, so they must be valid identifiers by then.
 */
#include "sqltext/statement_texts.hpp"

#include "base/identifiers.hpp"
#include "base/messages.hpp"
#include "cli/run_settings.hpp"
#include "shapefile/dbf_table.hpp"
#include "shapefile/shape_file_header.hpp"
#include "sqltext/geometry_catalogue.hpp"

namespace {

// The pointer looks into run_settings, so it holds only while tabname is left unchanged.
const char* table_name() {
  return run_settings.tabname.c_str();
}
const char* column_name() {
  return run_settings.colname.c_str();
}

// The definition ends in a comma because compose_create_table puts the spatial column after the
// last field.
void append_column_definition(TextBuffer& buffer, std::int32_t field) {
  const char* name = dbf_table.fnam[field].c_str();
  const std::int32_t width = dbf_table.flen[field];
  const std::int32_t decimals = dbf_table.fdec[field];
  switch (dbf_table.ftyp[field]) {
    case 'C':
      text_append(buffer, "\n\t%s char(%i),", name, width);
      return;
    case 'D':
      text_append(buffer, "\n\t%s date,", name);
      return;
    case 'F':
      text_append(buffer, "\n\t%s float,", name);
      return;
    case 'L':
      text_append(buffer, "\n\t%s boolean,", name);
      return;
    case 'N':
      // Four characters reach at most 9999, within smallint's 32767, and nine at most 999999999,
      // within a 32-bit integer. Ten could pass that limit, so width 10 without decimals becomes
      // decimal(10,0).
      if (width < 5 && decimals == 0)
        text_append(buffer, "\n\t%s smallint,", name);
      else if (width < 10 && decimals == 0)
        text_append(buffer, "\n\t%s integer,", name);
      else if (decimals == 255)  // no scale given
        text_append(buffer, "\n\t%s decimal(%i),", name, width);
      else
        text_append(buffer, "\n\t%s decimal(%i,%i),", name, width, decimals);
      return;
    default:
      report_fatal("Support for field type %s not implemented.",
                   shown_byte(static_cast<unsigned char>(dbf_table.ftyp[field])).text);
  }
}

// A table without a schema of its own is in the user's: the catalogue's
// schema is then the word USER.
std::string schema_value(const TableNameParts& parts) {
  // The quotes are part of the result because USER must stay bare: inside quotes it would be a
  // plain string, not the current user's name.
  return parts.schema.empty() ? "USER" : "'" + parts.schema + "'";
}

}  // namespace

void compose_drop_table(TextBuffer& buffer) {
  text_format(buffer, "DROP TABLE %s;", table_name());
}

// A table in a named schema is looked up by schema and name: another schema
// may hold a table of the same name.
void compose_catalogue_delete(TextBuffer& buffer) {
  const TableNameParts parts = table_name_parts(run_settings.tabname);
  text_format(buffer, "DELETE FROM geometry_columns WHERE ");
  if (!parts.schema.empty())
    text_append(buffer, "f_table_schema = '%s' AND ", parts.schema.c_str());
  text_append(buffer, "f_table_name = '%s';", parts.table.c_str());
}

void compose_create_table(TextBuffer& buffer) {
  const RunSettings& s = run_settings;
  text_format(buffer, "CREATE TABLE %s\n(\n\tse_row_id integer not null,", table_name());
  for (std::int32_t field = 0; field < dbf_table.field_count; ++field)
    append_column_definition(buffer, field);
  // The spatial column closes the list, so it takes no comma. A shape type without a column type
  // ends the run here.
  text_append(buffer, "\n\t%s %s\n)", column_name(), spatial_column_type(shp_header.shape_type));
  // The storage clauses follow the closing parenthesis, each only when its switch was given; a
  // table without them gets the server's defaults.
  if (s.dbspace_given) text_append(buffer, " IN %s", s.dbspace.c_str());
  if (s.sbspace_list_given)
    text_append(buffer, " PUT %s IN (%s)", column_name(), s.sbspace_list.c_str());
  if (s.initial_extent_size_given) text_append(buffer, " EXTENT SIZE %d", s.initial_extent_size);
  if (s.next_extent_size_given) text_append(buffer, " NEXT SIZE %d", s.next_extent_size);
  text_append(buffer, ";");
}

void compose_catalogue_insert(TextBuffer& buffer) {
  const TableNameParts parts = table_name_parts(run_settings.tabname);
  // The second value has no quotes in the format since schema_value brings its own: 'gis' for
  // gis.roads, USER for roads.
  text_format(buffer,
              "INSERT INTO geometry_columns\n"
              "(\n"
              "        f_table_catalog,\n"
              "        f_table_schema,\n"
              "        f_table_name,\n"
              "        f_geometry_column,\n"
              "        geometry_type,\n"
              "        srid\n"
              ")\n"
              "VALUES ('%s', %s, '%s', '%s', %d, %d);",
              run_settings.database.c_str(), schema_value(parts).c_str(), parts.table.c_str(),
              column_name(), geometry_type_code(shp_header.shape_type), run_settings.srid);
}

void compose_insert(TextBuffer& buffer) {
  text_format(buffer, "INSERT INTO %s\n(\n\tse_row_id,", table_name());
  for (std::int32_t field = 0; field < dbf_table.field_count; ++field)
    text_append(buffer, "\n\t%s,", dbf_table.fnam[field].c_str());
  // The placeholders follow the column list: one for se_row_id, one per field, one for the shape.
  // Two fields give VALUES(?,?,?,?), so values must be bound in that order.
  text_append(buffer, "\n\t%s\n)\nVALUES(?,", column_name());
  for (std::int32_t field = 0; field < dbf_table.field_count; ++field) text_append(buffer, "?,");
  text_append(buffer, "?);");
}

void compose_lock_table(TextBuffer& buffer) {
  text_format(buffer, "LOCK TABLE %s IN EXCLUSIVE MODE;", table_name());
}

void compose_select_max_row_id(TextBuffer& buffer) {
  // On an empty table MAX still gives one row, holding NULL rather than 0.
  text_format(buffer, "SELECT MAX(se_row_id) FROM %s;", table_name());
}

void compose_btree_index(TextBuffer& buffer) {
  // A schema in the table's name carries over to the index: gis.roads gives gis.roads_ix1.
  text_format(buffer, "CREATE UNIQUE INDEX %s_ix1 ON %s(se_row_id) USING btree;", table_name(),
              table_name());
}

void compose_primary_key(TextBuffer& buffer) {
  text_format(buffer, "ALTER TABLE %s ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT %s_pk;",
              table_name(), table_name());
}

void compose_rtree_index(TextBuffer& buffer) {
  text_format(buffer, "CREATE INDEX %s_ix2 ON %s(%s %s) USING rtree;", table_name(), table_name(),
              column_name(), rtree_operator_class());
}

void compose_update_statistics(TextBuffer& buffer) {
  text_format(buffer, "UPDATE STATISTICS FOR TABLE %s;", table_name());
}
