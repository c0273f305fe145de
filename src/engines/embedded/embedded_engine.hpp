// The embedded engine: SQLite and one GeoPackage file behind the runtime
// interface.
#pragma once

#include "sqlclient/engine.hpp"

namespace embedded {

extern const DbEngine engine;

}  // namespace embedded
