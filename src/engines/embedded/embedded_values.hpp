// Values between descriptor items and SQLite, converted as a server converts
// them: a value that does not fit its column is an error, never stored.
#pragma once

#include <sqlite3.h>

#include <string>

#include "geometry/geometry_payload.hpp"
#include "sqlclient/host_values.hpp"

namespace embedded {

struct GpConnection;

// What binding one parameter keeps: room for the text form of a converted
// value (a date as "YYYY-MM-DD") and the column it sets, for messages.
struct BindScratch {
  char text[24];
  std::string column;  // "" when the statement names no columns
};

// Binds one item to parameter `index` by its described type. A geometry
// payload is decoded into the connection's blob, and `geometry` receives what
// the decoder found. Returns false after raising an error. The bound value
// may point into the item or the scratch: step before they change.
bool bind_item(GpConnection& gp, sqlite3_stmt* statement, int index, const DescriptorItem& item,
               BindScratch* scratch, GeometryInfo* geometry);

// Delivers result column `column` of the current row into a host variable.
bool read_column(sqlite3_stmt* statement, int column, HostVariable* output);

}  // namespace embedded
