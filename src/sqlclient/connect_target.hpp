// How a connection target ("database" or "database@server") chooses its
// engine and, for the embedded engine, its file.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "sqlclient/engine.hpp"

// Splits the target at its first "@": the database name cannot hold one, a
// server URI can. Returns false when the database name is empty.
bool parse_connect_target(const char* text, ConnectTarget* target);

// The first engine of the registry that takes the target; nullptr when
// none does. Defined with the registry (engines/registry.cpp), the one list
// of the engines.
const DbEngine* engine_for_target(const ConnectTarget& target);

// Every engine the registry holds, in the order it asks them; defined with
// the registry too.
std::span<const DbEngine* const> registered_engines();

// The engine that CONNECT to the target uses: the tests' choice when they
// made one, else the registry's. Defined with CONNECT.
const DbEngine* sql_engine_for_target(const ConnectTarget& target);

// Why the engine that takes the server text refuses it, as the forms that it
// takes (DbEngine::server_form_mistake); nullptr when it takes the text as it
// is, or no engine takes it.
const char* server_form_mistake(const std::string& server);

// Where the server text carries a password, as the engine that takes it
// tells (DbEngine::server_secrets); empty when no engine takes the text. The
// spans are in text order and do not overlap.
struct TextSpan {
  std::size_t begin;
  std::size_t length;
};
std::vector<TextSpan> server_password_spans(const std::string& server);

// The server text with each password replaced by eight asterisks, whatever
// its length, as the settings echo shows it.
std::string masked_server(const std::string& server);

// Each password of the server text as written and as the engine reads it,
// for scrubbing them out of messages.
std::vector<std::string> server_passwords(const std::string& server);
