// The command line of mapfeed-index: the table and the database as mapfeed
// takes them.
#pragma once

// Fills run_settings (tabname, colname, database, server, username,
// password) or ends the process: the usage and what the command does on
// standard output (status 0) for -h or --help, the usage on standard error
// (status 1) for any other error of form.
void parse_index_command_line(int argc, char** argv);
