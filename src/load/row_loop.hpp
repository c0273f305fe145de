// The load itself: one table row per dBASE record of the chosen range.
#pragma once

// False, after its console message, when the begin row (-b, or 1) lies past
// the data set's last record. A data set without records is in range when
// -b is not given: its load inserts nothing. A negative record count (a
// damaged header) is never in range.
bool begin_row_in_range();

// Loads the rows through istmt and idesc (bound beforehand) and reports the
// inserted and rejected counts; M values below the measure floor become
// false_m, the spatial reference's false M. The range was checked by
// begin_row_in_range.
void load_rows(double false_m);
