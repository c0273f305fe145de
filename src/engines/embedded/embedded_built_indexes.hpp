// What a table of the file already has of the indexes that follow its rows.
#pragma once

#include "engines/embedded/embedded_state.hpp"

namespace embedded {

// Whether the table that a post-load statement names has what it builds: an
// index of that name for the row-number index, the column as the table's
// key (the row number is the INTEGER PRIMARY KEY of the tables the utility
// makes), the GeoPackage R-tree extension on the column for the spatial
// index. False for any other statement, and after raising an error.
bool gp_already_built(GpConnection& gp, const char* text);

}  // namespace embedded
