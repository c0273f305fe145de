// A database run, or a piece of one, in the test's own process: a data set
// in a fresh directory, the start-up of the real binary, and the recording
// engine, or the one the registry picks, behind the connection.
#pragma once

#include <string>

#include "load/insert_binding.hpp"
#include "shapefile/code_page.hpp"
#include "support/engine_override.hpp"
#include "support/recording_engine.hpp"
#include "support/temp_dir.hpp"

struct InProcessRun {
  EngineOverride fake_engine;  // for the run's lifetime
  TempDir dir;
  std::string base;     // the data set's base path, "<dir>/ds"
  LoadBuffers buffers;  // the load's, for the pieces of a run that the test calls
  CodePage code_page;   // the data set's, as start() found it

  // Fresh settings (-o create -l t,g -f <base> -D gis, no log), a fresh
  // recording engine, and no load state left from an earlier test. CONNECT
  // goes to `engine`; with nullptr, to the engine the registry picks.
  explicit InProcessRun(const DbEngine* engine = &recording_engine);
  // Closes the files and releases what a run that ended early still holds.
  ~InProcessRun();
  InProcessRun(const InProcessRun&) = delete;
  InProcessRun& operator=(const InProcessRun&) = delete;

  // Opens the data set and reads its headers, then connects.
  void start();
};
