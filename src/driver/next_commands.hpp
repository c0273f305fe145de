// The lines after a stop or an error that give the command that goes on,
// filled in with this run's own switches, and the choice of the SRID that
// -srid prj asks for.
#pragma once

#include <string>

// -srid prj: sets the run's SRID to the one whose row holds the .prj's
// coordinate system, registering it when no row does, or to 0 without a .prj
// or with an empty one; says in one line what it chose and why. Nothing
// without -srid prj. Runs on the connected database.
void choose_srid_from_prj();

// True when the run compares the .prj's text with the spatial reference: a
// .prj is there, and -srid prj did not take an empty one for none.
bool prj_compared();

// After "No entry in geometry_columns table for %s.%s ... exiting.".
void advise_after_missing_registration();
// After "Spatial reference %d not found ... exiting.".
void advise_after_missing_spatial_reference();
// After "Specified begin row %d greater than number of records %d.".
void advise_after_begin_beyond_end();
// After "Coordinate system mismatch ... exiting.".
void advise_after_mismatch();

// The lines that follow the SQL error of a CREATE TABLE whose table exists.
std::string way_out_of_existing_table();
