// The command line of mapfeed-srs: the data set and the database as mapfeed
// takes them, and the SRID to register under when it is not the EPSG code.
#pragma once

// Fills run_settings (filename, database, server, username, password, srid)
// or ends the process: the usage and what the command does on standard
// output (status 0) for a lone --help, the usage on standard error (status 1)
// for any other error of form.
void parse_srs_command_line(int argc, char** argv);
