// The embedded engine: SQLite and one GeoPackage file behind the runtime
// interface.
#pragma once

#include "sqlclient/engine.hpp"

extern const DbEngine embedded_engine;
