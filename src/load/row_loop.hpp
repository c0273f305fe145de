// The load itself: one table row per dBASE record of the chosen range.
#pragma once

#include "load/insert_binding.hpp"
#include "shapefile/code_page.hpp"

// Reports on the console and in the log when the index (.shx) lists another
// number of records than the dBASE table holds: the load takes one row per
// dBASE record, and a shape without its record would be left out unsaid.
void report_record_count_mismatch();

// False, after its console message, when the begin row (-b, or 1) lies past
// the data set's last record. A data set without records is in range when
// -b is not given: its load inserts nothing. A negative record count (a
// damaged header) is never in range.
bool begin_row_in_range();

// Loads the rows through istmt and idesc and the buffers that
// bind_insert_statement allocated, and reports the inserted and rejected
// counts; the texts are in code_page, and M values below the measure floor
// become false_m, the spatial reference's false M. The range was checked by
// begin_row_in_range.
void load_rows(LoadBuffers& buffers, const CodePage& code_page, double false_m);
