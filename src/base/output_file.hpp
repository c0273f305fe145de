// The files a run writes besides the database: the log and the trace files.
#pragma once

#include <cstdio>
#include <string>

enum class OutputOpen { empty_first, append };

// Opens `name` for writing, creating it when it does not exist. A name that
// is a symbolic link is never followed: in a shared folder a link of the
// log's or the trace's name could point at any file the user may write,
// which would be emptied or written into. Nor is anything but a regular file
// written: a named pipe of the name would hold the run at its open until
// some reader came, a device would take what is no data of its. Returns
// nullptr with errno set (ELOOP for a link).
std::FILE* open_output_file(const std::string& name, OutputOpen how);

// The same as a file descriptor, -1 with errno set; a signal handler may
// call it (open, fstat and fcntl only).
int open_output_descriptor(const char* name, OutputOpen how);

// Whether open_output_file refused the name (a link, not a regular file)
// rather than the system failing to open it.
bool output_open_refused(int error);

// Why open_output_file failed, for a message: a phrase for errno `error`.
const char* output_open_failure(int error);
