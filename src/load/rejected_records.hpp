// What a user gets back of each rejected row: a line naming the field at
// fault and its value, and, with -log, beside the log, the rejects data set
// (the rejected records byte for byte as they stood in the input, to be
// fixed and loaded again with -o append) and a CSV of why each was refused.
#pragma once

#include <cstdint>
#include <string>

#include "shapefile/code_page.hpp"
#include "shapefile/input_file.hpp"

// Why a row was refused, as the diagnostics area held it at its rejection.
struct RowFault {
  std::int32_t code = 0;  // the first exception's SQLCODE
  char state[6] = {};     // its SQLSTATE
  std::string message;    // its message, at most 255 characters
  int parameter = 0;      // the INSERT's parameter at fault, from 1; 0 when none is named
};

// The fault of the row whose error the diagnostics area holds now.
RowFault read_row_fault();

// One console line (and, with -log, log line) after a row's "Rejecting
// row" report: the field at fault and its value, else the geometry; none
// for a fault of the whole row, which the engine's message names (a
// constraint).
void report_row_fault(std::int32_t row, const RowFault& fault);

// The input's code page, in which the rejected rows' values are shown, and
// its .cpg (nullptr: none), read while it is open, for the rejects data set
// to carry byte for byte.
void keep_input_code_page(const InputFile* cpg, const CodePage& page);

// From now on the rejected rows go to files beside the log: called by the
// start-up once the log is open.
void keep_rejects_beside_log();

// Once keep_rejects_beside_log was called, copies record `row` of the input
// to the rejects data set and adds its line to the CSV, making both at the
// run's first rejection (replacing the files of a former run of the same
// name). A record whose bytes cannot be read is in the CSV only. A write
// that fails ends the run.
void keep_rejected_record(std::int32_t row, const RowFault& fault);

// The names of the rejects files this run wrote (the data set's .shp and
// the CSV); empty before the first rejection.
struct RejectsFiles {
  std::string shp;
  std::string csv;
};
RejectsFiles rejects_files();

// The name the run's files beside the log share: the log's name without
// ".log".
std::string log_base_name();
