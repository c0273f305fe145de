// The database file as a run claims it: a run that creates the file
// and ends before the user's table is in it (refused, or failed) removes it
// again, so that a refused run leaves nothing new behind. A file that was
// there before the run, or that another run has open, is never removed.
#pragma once

#include "sqlclient/engine.hpp"

namespace embedded {

// Before CONNECT to `target`: opens its file, creating it when there is
// none, and holds a shared lock on it to the end of the process; the lock
// tells other runs that the file is in use. A file that cannot be opened is
// left to CONNECT. A file another run is making or removing is waited for
// within the lock wait's budget, after which the error is raised.
void claim_database_file(const ConnectTarget& target);

// After CONNECT, whatever its outcome: notes the file as this run's CONNECT
// left it (a file written to later by anyone else stays), and lets the runs
// that wait for this run's CONNECT to set the file up go on.
void database_file_connected();

// The user's table is in the file (or the run found one to load into): a
// file this run created stays, whatever happens later.
void keep_database_file();

// Removes the file this run created, with the journal beside it, unless it
// is kept, it has been written to since database_file_connected, or
// another run has it open; either way the file is kept from then on. Runs
// at exit, after the engine has closed its connection.
void release_database_file();

}  // namespace embedded
