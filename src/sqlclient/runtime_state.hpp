// The runtime's own state behind runtime.hpp: the connection, its engine, and
// the objects that the caller names (statements, cursors, descriptors). Lookups
// compare names in place, so that the per-row calls allocate nothing.
#pragma once

#include <string>
#include <vector>

#include "sqlclient/engine.hpp"
#include "sqlclient/host_values.hpp"

struct NamedStatement {
  std::string name;
  EngineStatement* engine_statement;     // owned by the engine until freed
  std::vector<ParamDescription> params;  // one per ? marker
};

struct NamedCursor {
  std::string name;
  NamedStatement* statement;  // the prepared INSERT it was declared for
  EngineCursor* open_cursor;  // nullptr while closed
};

struct NamedDescriptor {
  std::string name;
  std::vector<DescriptorItem> items;  // WITH MAX items
  int count;                          // items described (or set) so far
};

struct RuntimeState {
  const DbEngine* engine = nullptr;           // the connection's engine, nullptr when none
  EngineConnection* connection = nullptr;     // what the engine's CONNECT returned
  const DbEngine* override_engine = nullptr;  // the tests' choice for every CONNECT
  const DbEngine* claiming_engine = nullptr;  // the engine that claimed the run's database
  std::vector<NamedStatement*> statements;
  std::vector<NamedCursor*> cursors;
  std::vector<NamedDescriptor*> descriptors;
};

// Never destroyed: a run that ends through exit() leaves its objects to the
// process's end, and they stay reachable until then.
extern RuntimeState& runtime_state;

// Each raises kSqlUnknownName and returns nullptr for a name not bound.
// Statements and cursors belong to the connection: without one, their
// lookups raise kSqlNotConnected instead.
NamedStatement* find_statement(const char* name);
NamedCursor* find_cursor(const char* name);
NamedDescriptor* find_descriptor(const char* name);

// True when a name is bound to any statement, cursor or descriptor; raises
// kSqlNameInUse then.
bool name_in_use(const char* name);

// True with a connection; raises kSqlNotConnected otherwise.
bool require_connection();

// Frees every statement and cursor of the connection (at DISCONNECT).
void release_connection_objects();

// Copies one value in its host form into an item's storage, which is reused
// from call to call. Returns false after raising an error.
bool store_item_value(DescriptorItem* item, std::int16_t indicator, HostType type, const void* data,
                      std::int32_t length);
