// Values between descriptor items and SQLite, converted as a server converts
// them: a value that does not fit its column is an error, never stored.
#pragma once

#include <sqlite3.h>

#include "db/geometry_payload.hpp"
#include "db/host_values.hpp"

// Room for the text form of a converted value (a date as "YYYY-MM-DD").
struct BindScratch {
  char text[24];
};

// Binds one item to parameter `index` by its described type. A geometry
// payload is decoded into the connection's blob, and `geometry` receives what
// the decoder found. Returns false after raising an error. The bound value
// may point into the item or the scratch: step before they change.
bool bind_item(sqlite3_stmt* statement, int index, const DescriptorItem& item, BindScratch* scratch,
               GeometryInfo* geometry);

// Delivers result column `column` of the current row into a host variable.
bool read_column(sqlite3_stmt* statement, int column, HostVariable* output);
