// The database engine of the tests of the runtime, the database run and the
// row loop: it records every operation that reaches it and answers as the
// test scripted, so that they can be checked without a database.
#pragma once

#include <string>
#include <vector>

#include "sqlclient/engine.hpp"

struct ScriptedException {
  int code;
  std::string sqlstate;
  std::string message;
};

// One scripted answer. It applies to the calls whose recorded text contains
// `call`; `occurrence` picks the n-th of them (from 1), 0 every one.
struct ScriptedAnswer {
  std::string call;
  int occurrence = 0;
  int code = 0;                               // negative: raise it; 100: no row
  std::vector<std::string> row;               // outputs as texts, "NULL" for NULL
  std::vector<ScriptedException> exceptions;  // raised instead of one default for `code`
};

struct RecordingEngine {
  // "connect gis@server user=u", "immediate <text>", "prepare <text>",
  // "execute <text>", "free <text>", "open <text>", "put <text>", "flush",
  // "close", "begin", "commit", "rollback", "disconnect".
  std::vector<std::string> calls;
  // The values of each execute or put that carried inputs, one text per
  // item: "NULL", a number, 'text' in quotes, a YYYY-MM-DD date, true/false,
  // or "bytes:" followed by a var buffer's raw bytes.
  std::vector<std::vector<std::string>> rows;
  std::vector<ScriptedAnswer> script;
  // What prepare describes; when empty, one item of no type per ? marker.
  std::vector<ParamDescription> params;
  const char* connect_state = nullptr;  // e.g. "01I01" for a logged database
  std::string password;                 // as connect received it
};

extern RecordingEngine recording;
extern const DbEngine recording_engine;

// A fresh recording with no connection left open. The tests reach the
// engine through an EngineOverride (support/engine_override.hpp).
void reset_recording_engine();

// The calls whose text contains `part`, in order.
std::vector<std::string> recorded_calls_containing(const std::string& part);

// Script shorthands. An error without exceptions raises one of its own code.
void script_error(const std::string& call, int code, std::vector<ScriptedException> exceptions = {},
                  int occurrence = 0);
void script_row(const std::string& call, std::vector<std::string> row, int occurrence = 0);
void script_no_row(const std::string& call);
