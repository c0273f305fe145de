// The load itself: one table row per dBASE record of the chosen range.
#pragma once

// Loads the rows through istmt and idesc (bound beforehand) and reports the
// inserted and rejected counts. Ends the run through end_run when the begin
// row lies beyond the last record.
void load_rows();
