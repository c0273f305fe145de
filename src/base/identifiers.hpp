// The tests and changes that names pass before they may stand in SQL text.
#pragma once

#include <span>
#include <string>

// Turns the ASCII capitals A to Z into small letters, in place; other bytes
// stay. Returns the same text.
std::string& to_lower_in_place(std::string& text);

// True for one or more characters, the first an ASCII letter or underscore,
// each further one an ASCII letter, digit or underscore.
bool is_plain_identifier(const char* text);

// A table name as the command line gives it: a plain identifier, or two
// joined by one dot, a schema's and then a table's in that schema.
bool is_plain_table_name(const char* text);

// The two parts of such a name; `schema` is empty when it names none.
struct TableNameParts {
  std::string schema;  // the schema it names, or ""
  std::string table;   // the table's own name
};
TableNameParts table_name_parts(const std::string& name);

// The entry of `reserved_names` that a name is or falls under: itself
// ("geometry_columns"), or a family, an entry ending in '*' that stands for
// every name that begins with the rest ("gpkg_*"); nullptr for none.
const char* reserved_name_in(const char* name, std::span<const char* const> reserved_names);
