// The statements a load would run, shown instead of run ("sql" mode).
#pragma once

// Puts "<dbname>" in place of the database name, then writes eight
// statements under their headings to the console and the log.
void preview_statements();
