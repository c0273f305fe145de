// The database run of modes create, init and append.
#pragma once

#include "shapefile/code_page.hpp"

// False M value of the run's spatial reference, fetched with its text.
extern double false_m;

// Never returns: ends in end_run or through a fatal error. The data set's
// texts are in code_page.
[[noreturn]] void run_database(const CodePage& code_page);

// The steps of the run, in their order; each ends the run on an SQL error.
// The runtime converts the texts sent from code_page.
void connect_to_database(const CodePage& code_page);
// Ends the run when the connected database would cut the table name, a name
// built from it or the spatial column name.
void refuse_names_too_long();
// A table name's schema must be one the database holds, before anything is
// read or written; a database without schemas refuses every one.
void refuse_missing_schema();
// Replaces srid by the SRID that geometry_columns registers for the table's
// spatial column; false after the "No entry ..." line when it has none.
bool take_registered_srid();
// Returns false when one of the "... exiting." conditions was met and
// reported; the run then ends with exit status 1, the database unchanged.
bool resolve_spatial_reference();
void define_table();
void finish_table();
// The four statements that follow the rows of a create: the row-number
// index, the key, the spatial index and the statistics, each with its lines.
// With `only_missing`, what the table already has is said and passed over.
void build_indexes_and_statistics(bool only_missing);
void report_elapsed_time();
