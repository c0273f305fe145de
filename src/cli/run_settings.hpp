// The run's settings, read once from the command line and read everywhere
// else. Every switch has a given flag, true when it was on the command line.
#pragma once

#include <cstdint>
#include <string>

struct RunSettings {
  std::string mode;  // -o: "create", "init", "append" or "sql" once validated
  bool mode_given = false;
  std::string tabname;  // -l, part before the comma, lower-cased; may be schema.table
  std::string colname;  // -l, part after the comma, lower-cased
  bool names_given = false;
  std::string filename;  // -f, a trailing ".shp" cut: the data set's base path
  bool filename_given = false;
  std::string database;  // -D, lower-cased ("<dbname>" during the statement preview)
  bool database_given = false;
  std::string server;  // -s, as typed
  bool server_given = false;
  std::string username;  // -u, as typed
  bool username_given = false;
  std::string password;  // -p, as typed; never echoed, logged or traced
  bool password_given = false;
  std::int32_t begin_row = 0;  // -b
  bool begin_row_given = false;
  std::int32_t end_row = 0;  // -e
  bool end_row_given = false;
  std::int32_t commit_interval = 1000;  // -c
  bool commit_interval_given = false;
  std::string dbspace;  // -in
  bool dbspace_given = false;
  std::string sbspace_list;  // -put: names separated by single commas
  bool sbspace_list_given = false;
  std::int32_t initial_extent_size = 0;  // -ext
  bool initial_extent_size_given = false;
  std::int32_t next_extent_size = 0;  // -next
  bool next_extent_size_given = false;
  bool insert_cursor = false;  // -ic
  bool no_index = false;       // -noidx
  std::int32_t srid = 0;       // -srid; in append mode the SRID registered for the table
  bool srid_given = false;
  bool srid_from_prj = false;  // -srid prj: the SRID that holds the .prj's system, or registers it
  bool log_enabled = false;    // -log
  std::string log_directory;   // optional word after -log
  bool log_directory_given = false;
  bool trace_enabled = false;  // -trc
  std::string trace_file;      // -trc, part before the comma; holds no single quote
  std::string trace_level;     // -trc, part after the comma: [-]digits
};

extern RunSettings run_settings;
