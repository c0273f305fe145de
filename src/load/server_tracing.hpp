// Server-side tracing, switched on once before the table is defined.
#pragma once

// Asks the server to trace into trace_file at trace_level and returns when it
// has confirmed; any other answer ends the run.
void enable_server_tracing();
