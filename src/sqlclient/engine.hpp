// The platform boundary: what each database engine offers the runtime. One
// const instance per engine, in its own file; the runtime chooses one at
// CONNECT from the target text and calls only through it, handing every
// operation the connection that CONNECT returned. Every operation clears
// nothing itself and reports through the diagnostics area
// (sqlclient/diagnostics.hpp), which the runtime has cleared before the call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sqlclient/host_values.hpp"

// What the runtime holds of an engine's objects: each engine derives its own
// from these, in its own namespace, and converts back at its entry points, so
// that no two engines' types meet. The runtime never looks inside.
struct EngineConnection {};  // an engine's connection and what it keeps about it
struct EngineStatement {};   // an engine's prepared statement
struct EngineCursor {};      // an engine's insert cursor on a prepared INSERT

// Where the connection goes, as the runtime parsed it from the target.
struct ConnectTarget {
  std::string database;  // the database name
  std::string server;    // the text after "@", empty when none was given
};

// A secret that a server text carries (a password): where it stands in the
// text, and what it is once the engine reads it (a URI's percent-decoded).
struct ServerSecret {
  std::size_t begin;
  std::size_t length;
  std::string value;
};

struct DbEngine {
  const char* name;

  // Whether the engine serves the target. The registry asks the engines in
  // its order; the first that takes the target serves the connection.
  bool (*takes_target)(const ConnectTarget& target);

  // The secrets of a server text that the engine takes, in text order and
  // without overlap; none when it carries none. Asked before anything
  // echoes, logs or reports the text, so that none of them shows a secret.
  std::vector<ServerSecret> (*server_secrets)(const std::string& server);

  // The table names the engine keeps for itself: under one of them a load
  // would replace or shadow what it keeps. An entry ending in '*' stands for
  // every name that begins with the rest.
  std::span<const char* const> reserved_table_names;

  // Why the engine refuses a server text that it takes, as the forms it
  // takes instead; nullptr when the text is one of them. Asked as the command
  // line is read, before anything echoes the text.
  const char* (*server_form_mistake)(const std::string& server);
  // A run that creates its database and ends before its table is in it
  // leaves nothing new behind: before CONNECT the engine claims the database
  // of a target it takes, and at exit removes what the run made, unless the
  // run kept it or another run has used it since. An engine whose databases
  // a run never makes (a server's) claims nothing.
  void (*claim_database)(const ConnectTarget& target);
  void (*database_connected)();  // after CONNECT, whatever its outcome
  void (*keep_database)();       // the run's table is in it: it stays
  // The engine's step at the end of the process, which the driver runs at
  // exit: a connection still open ends as DISCONNECT ends it, then what the
  // claim may remove goes.
  void (*end_at_exit)();

  // The new connection, or nullptr after raising an error. Sets SQLSTATE
  // "01I01" (diag_set_state) when the database keeps a log.
  EngineConnection* (*connect)(const ConnectTarget& target, const char* username,
                               const char* password);
  // Ends the connection and frees it, whatever it reports on the way out.
  void (*disconnect)(EngineConnection* connection);
  void (*execute_immediate)(EngineConnection* connection, const char* text);

  // Returns nullptr after raising an error. Fills one description per ? marker.
  EngineStatement* (*prepare)(EngineConnection* connection, const char* text,
                              std::vector<ParamDescription>* params);
  void (*free_statement)(EngineConnection* connection, EngineStatement* statement);

  // Runs a prepared statement with one input per marker. A statement that
  // returns a row fills the outputs (none for an INSERT); no row: diag_no_data.
  void (*execute)(EngineConnection* connection, EngineStatement* statement,
                  const DescriptorItem* inputs, int input_count, HostVariable* outputs,
                  int output_count);

  // One row of a prepared INSERT outside an insert cursor. The engine may
  // send it later: an error it raises now is the row's, and a failure found
  // later comes from next_failed_row under the caller's `tag`.
  void (*insert_row)(EngineConnection* connection, EngineStatement* statement,
                     const DescriptorItem* inputs, int input_count, std::int32_t tag);
  // The next row of insert_row whose failure the engine found later, in the
  // order the rows came (with `wait`, once every row still pending is
  // settled): 1 with the diagnostics area cleared and the row's error raised
  // and its tag set; 0 when there is none, the diagnostics area untouched;
  // -1 with the area cleared and an error raised that is no row's (a lost
  // connection).
  int (*next_failed_row)(EngineConnection* connection, bool wait, std::int32_t* tag);

  // An insert cursor on a prepared INSERT: put buffers or streams one row,
  // flush sends what is pending and reports its outcome.
  EngineCursor* (*open_cursor)(EngineConnection* connection, EngineStatement* statement);
  void (*put)(EngineConnection* connection, EngineCursor* cursor, const DescriptorItem* values,
              int count);
  void (*flush)(EngineConnection* connection, EngineCursor* cursor);
  void (*close_cursor)(EngineConnection* connection, EngineCursor* cursor);

  void (*begin_work)(EngineConnection* connection);
  void (*commit_work)(EngineConnection* connection);
  void (*rollback_work)(EngineConnection* connection);

  // The longest name, in bytes, that the connected database keeps whole (a
  // longer one it cuts to that length); 0 when it keeps names of any length.
  int (*max_name_length)(EngineConnection* connection);

  // Where the connection leads, as a person names it: a file's path, or a
  // server's database, host and port; never a password.
  std::string (*place)(EngineConnection* connection);

  // Whether the database already holds what one of the utility's post-load
  // statements builds (its row-number index, its key, its spatial index), so
  // that building the missing ones of a stopped load builds nothing twice.
  // False for any other statement, and after raising an error.
  bool (*already_built)(EngineConnection* connection, const char* text);

  // Raises kSqlSchemaNotFound, its message saying why, when the connected
  // database holds no schema of that name; an engine whose databases have no
  // schemas raises it for every name.
  void (*find_schema)(EngineConnection* connection, const char* schema);
};

// The tests' seam: every later CONNECT uses this engine, whatever the target
// (nullptr restores the choice by target).
void sql_override_engine(const DbEngine* engine);
