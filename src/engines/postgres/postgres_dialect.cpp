#include "engines/postgres/postgres_dialect.hpp"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/text_helpers.hpp"
#include "sqlclient/decimal_columns.hpp"

namespace postgres {

namespace {

using Captures = std::vector<std::string>;

bool is_identifier_char(char c, bool first) {
  return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (!first && c >= '0' && c <= '9');
}

// Matches `pattern` against the start of `text`; on success sets `consumed`
// and appends the captures. Directives: %i an identifier, %n an optional
// minus and digits, %q a run of characters up to the pattern's next literal
// character, %b a run up to the last occurrence of the pattern's next literal
// segment (to the end when nothing follows). Every other pattern character
// must match itself.
bool match_prefix(const char* pattern, std::string_view text, std::size_t* consumed,
                  Captures* captures) {
  std::size_t at = 0;
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (*p != '%') {
      if (at >= text.size() || text[at] != *p) return false;
      ++at;
      continue;
    }
    const char directive = *++p;
    std::size_t end = at;
    if (directive == 'i') {
      while (end < text.size() && is_identifier_char(text[end], end == at)) ++end;
    } else if (directive == 'n') {
      if (end < text.size() && text[end] == '-') ++end;
      const std::size_t digits = end;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      if (end == digits) return false;
    } else if (directive == 'q') {
      const char stop = p[1];
      while (end < text.size() && text[end] != stop) ++end;
    } else if (directive == 'b') {
      const std::string_view next(p + 1, std::strcspn(p + 1, "%"));
      const std::size_t last = next.empty() ? text.size() : text.rfind(next);
      if (last == std::string_view::npos || last < at) return false;
      end = last;
    } else {
      return false;
    }
    if (end == at && directive != 'q' && directive != 'b') return false;
    captures->emplace_back(text.substr(at, end - at));
    at = end;
  }
  *consumed = at;
  return true;
}

bool match_whole(const char* pattern, std::string_view text, Captures* captures) {
  std::size_t consumed = 0;
  return match_prefix(pattern, text, &consumed, captures) && consumed == text.size();
}

// Consumes one optional clause at the front of `text`.
bool take_clause(const char* pattern, std::string_view* text, Captures* captures) {
  std::size_t consumed = 0;
  if (!match_prefix(pattern, *text, &consumed, captures)) return false;
  text->remove_prefix(consumed);
  return true;
}

bool to_int(const std::string& text, int* value) {
  std::int32_t parsed = 0;
  if (dbk_text_to_int32(text.c_str(), &parsed) != 0) return false;
  *value = parsed;
  return true;
}

std::vector<std::string_view> split_lines(std::string_view body) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = body.find('\n', start);
    lines.push_back(body.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// CREATE TABLE: float is double precision, the spatial column (the last, of
// an ST_ type) a PostGIS geometry whose type modifier the catalogue insert
// sets; IN becomes TABLESPACE, the other storage clauses have no equivalent.
bool map_create_table(const Captures& c, PgStatement* out) {
  const std::vector<std::string_view> lines = split_lines(c[1]);
  std::string columns;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    Captures parts;
    if (!match_whole(last ? "\t%i %b" : "\t%i %b,", lines[i], &parts)) return false;
    std::string type = parts[1];
    if (type == "float") type = "double precision";
    Captures decimal;
    if (match_whole("decimal(%n,%n)", type, &decimal)) {
      const int precision =
          load_decimal_precision(std::atoi(decimal[0].c_str()), std::atoi(decimal[1].c_str()));
      type = "decimal(" + std::to_string(precision) + "," + decimal[1] + ")";
    }
    if (last && type.starts_with("ST_")) type = "geometry";
    columns.append("\t").append(pg_quoted_name(parts[0])).append(" ").append(type);
    columns.append(last ? "" : ",\n");
  }
  std::string_view storage = c[2];
  Captures clauses;
  std::string tablespace;
  if (take_clause(" IN %i", &storage, &clauses))
    tablespace = " TABLESPACE " + pg_quoted_name(clauses.back());
  take_clause(" PUT %i IN (%q)", &storage, &clauses);
  take_clause(" EXTENT SIZE %n", &storage, &clauses);
  take_clause(" NEXT SIZE %n", &storage, &clauses);
  if (!storage.empty()) return false;
  out->table = c[0];
  out->text = "CREATE TABLE " + pg_quoted_name(c[0]) + "\n(\n" + columns + "\n)" + tablespace + ";";
  return true;
}

// The catalogue row becomes the column's type modifier, set when the statement
// runs (see the engine): table, column, type code and SRID are kept here.
bool map_register_geometry(const Captures& c, PgStatement* out) {
  out->table = c[1];
  out->column = c[2];
  return to_int(c[3], &out->geometry_type_code) && to_int(c[4], &out->srid);
}

bool map_catalogue_delete(const Captures&, PgStatement* out) {
  out->text.clear();
  return true;
}

bool map_btree_index(const Captures& c, PgStatement* out) {
  out->text = "CREATE UNIQUE INDEX " + pg_quoted_name(c[0]) + " ON " + pg_quoted_name(c[1]) +
              " USING btree (se_row_id);";
  return true;
}

bool map_primary_key(const Captures& c, PgStatement* out) {
  out->text = "ALTER TABLE " + pg_quoted_name(c[0]) + " ADD CONSTRAINT " + pg_quoted_name(c[1]) +
              " PRIMARY KEY USING INDEX " + pg_quoted_name(c[0] + "_ix1") + ";";
  return true;
}

bool map_rtree_index(const Captures& c, PgStatement* out) {
  out->text = "CREATE INDEX " + pg_quoted_name(c[0]) + " ON " + pg_quoted_name(c[1]) +
              " USING gist (" + pg_quoted_name(c[2]) + ");";
  return true;
}

bool map_update_statistics(const Captures& c, PgStatement* out) {
  out->text = "ANALYZE " + pg_quoted_name(c[0]) + ";";
  return true;
}

// PostGIS's view lists every schema; the utility's tables live in the
// current one.
bool map_srid_lookup(const Captures&, PgStatement* out) {
  out->text =
      "select srid from geometry_columns where f_table_name = $1 and f_geometry_column = $2"
      " and f_table_schema = current_schema()";
  return true;
}

bool map_insert(const Captures& c, PgStatement* out) {
  const std::vector<std::string_view> lines = split_lines(c[1]);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Captures name;
    if (!match_whole(i + 1 == lines.size() ? "\t%i" : "\t%i,", lines[i], &name)) return false;
    out->columns.push_back(name[0]);
  }
  std::string markers;
  for (std::size_t i = 0; i < out->columns.size(); ++i) markers.append(i == 0 ? "?" : ",?");
  if (c[2] != markers) return false;
  out->table = c[0];
  out->text = "INSERT INTO " + pg_quoted_name(c[0]) + " (" + pg_column_list(out->columns) +
              ") VALUES (" + number_pg_markers(markers) + ");";
  return true;
}

bool map_lock_table(const Captures& c, PgStatement* out) {
  out->table = c[0];
  out->text = "LOCK TABLE " + pg_quoted_name(c[0]) + " IN EXCLUSIVE MODE;";
  return true;
}

bool map_drop_table(const Captures& c, PgStatement* out) {
  out->table = c[0];
  out->text = "DROP TABLE " + pg_quoted_name(c[0]) + ";";
  return true;
}

bool map_max_row_id(const Captures& c, PgStatement* out) {
  out->text = "SELECT MAX(se_row_id) FROM " + pg_quoted_name(c[0]) + ";";
  return true;
}

bool map_trace(const Captures& c, PgStatement* out) {
  out->trace_file = c[0];
  out->text.clear();
  return to_int(c[1], &out->trace_level);
}

// form, pattern, mapper: in the order the utility's statements are listed.
struct DialectForm {
  PgForm form;
  const char* pattern;
  bool (*map)(const Captures& captures, PgStatement* out);
};

constexpr DialectForm kDialectForms[] = {
    {PgForm::drop_table, "DROP TABLE %i;", map_drop_table},
    {PgForm::create_table, "CREATE TABLE %i\n(\n%b\n)%b;", map_create_table},
    {PgForm::register_geometry,
     "INSERT INTO geometry_columns\n(\n        f_table_catalog,\n        f_table_schema,\n"
     "        f_table_name,\n        f_geometry_column,\n        geometry_type,\n        srid\n)\n"
     "VALUES ('%q', USER, '%i', '%i', %n, %n);",
     map_register_geometry},
    {PgForm::catalogue_delete, "DELETE FROM geometry_columns WHERE f_table_name = '%i';",
     map_catalogue_delete},
    {PgForm::btree_index, "CREATE UNIQUE INDEX %i ON %i(se_row_id) USING btree;", map_btree_index},
    {PgForm::primary_key, "ALTER TABLE %i ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT %i;",
     map_primary_key},
    {PgForm::rtree_index, "CREATE INDEX %i ON %i(%i %i) USING rtree;", map_rtree_index},
    {PgForm::update_statistics, "UPDATE STATISTICS FOR TABLE %i;", map_update_statistics},
    {PgForm::srid_lookup,
     "select srid from geometry_columns where f_table_name = ? and f_geometry_column = ?",
     map_srid_lookup},
    {PgForm::insert, "INSERT INTO %i\n(\n%b\n)\nVALUES(%b);", map_insert},
    {PgForm::trace, "EXECUTE FUNCTION SE_Trace('%q',%n);", map_trace},
    {PgForm::lock_table, "LOCK TABLE %i IN EXCLUSIVE MODE;", map_lock_table},
    {PgForm::max_row_id, "SELECT MAX(se_row_id) FROM %i;", map_max_row_id},
};

}  // namespace

std::string pg_quoted_name(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) quoted += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return quoted + "\"";
}

std::string pg_column_list(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names)
    list.append(list.empty() ? "" : ", ").append(pg_quoted_name(name));
  return list;
}

PgStatement map_pg_statement(const char* text) {
  const std::string_view statement(text);
  for (const DialectForm& form : kDialectForms) {
    Captures captures;
    if (!match_whole(form.pattern, statement, &captures)) continue;
    PgStatement mapped;
    mapped.form = form.form;
    mapped.text = text;
    if (form.map(captures, &mapped)) return mapped;
  }
  PgStatement unchanged;
  unchanged.text = number_pg_markers(text);
  return unchanged;
}

const char* pg_geometry_type_name(int geometry_type_code) {
  switch (geometry_type_code) {
    case 1:
      return "Point";
    case 7:
      return "MultiPoint";
    case 9:
      return "MultiLineString";
    case 11:
      return "MultiPolygon";
    default:
      return "Geometry";
  }
}

std::string number_pg_markers(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  int number = 0;
  char quote = '\0';
  for (char c : text) {
    if (quote != '\0') {
      if (c == quote) quote = '\0';  // a doubled quote reopens at once
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '?') {
      out.append("$").append(std::to_string(++number));
      continue;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace postgres
