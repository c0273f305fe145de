// The connection targets the embedded engine serves, and the file each
// names.
#pragma once

#include <string>

#include "sqlclient/engine.hpp"

namespace embedded {

// No server, or a server "gpkg:DIR".
bool embedded_takes_target(const ConnectTarget& target);

// The engine's file: "./<database>.gpkg", or "DIR/<database>.gpkg" for a
// server "gpkg:DIR".
std::string embedded_database_path(const ConnectTarget& target);

}  // namespace embedded
