// How a connection target ("database" or "database@server") chooses its
// engine and, for the embedded engine, its file.
#pragma once

#include <string>

#include "db/engine.hpp"

// Splits the target at its first "@": the database name cannot hold one, a
// server URI can. Returns false when the database name is empty.
bool parse_connect_target(const char* text, ConnectTarget* target);

// No server or "gpkg:DIR": the embedded engine; anything else PostgreSQL.
const DbEngine* engine_for_target(const ConnectTarget& target);

// The embedded engine's file: "./<database>.gpkg", or "DIR/<database>.gpkg"
// for a server "gpkg:DIR".
std::string embedded_database_path(const ConnectTarget& target);
