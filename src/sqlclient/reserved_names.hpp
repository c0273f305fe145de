// The table names that a load may not take.
#pragma once

// The catalogue or engine name that a table name (lower-case) is or would
// collide with, as its family ("gpkg_*") or itself ("geometry_columns");
// nullptr when a table may have the name. The names of every engine count
// on each, so that a data set loads under the same name into each.
const char* reserved_table_name(const char* name);
