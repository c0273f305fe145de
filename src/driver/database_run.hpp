// The database run of modes create, init and append.
#pragma once

// False M value of the run's spatial reference, fetched with its text.
extern double false_m;

// Never returns: ends in end_run or through a fatal error.
[[noreturn]] void run_database();
