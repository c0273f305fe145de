// The run's start-up: the data set's files and the log are opened, and the
// headers and projection text are read and logged.
#pragma once

#include <string>

#include "shapefile/code_page.hpp"
#include "shapefile/input_file.hpp"

// Opens <filename><suffix>, or, when that name does not exist, the same base
// with the suffix in another letter case (capitals first), as older data sets
// carry it. Returns false when neither opens; `file` then keeps the name as
// asked for, or the other one when only that exists, and `error` the reason:
// errno's, ENOENT when there is no such file.
bool open_data_set_file(InputFile& file, const char* suffix, int* error);

// The same for a file the run cannot go without: when it does not open, the
// process ends with "File open failed for file %s." and the system's reason.
void open_required_data_set_file(InputFile& file, const char* suffix);

// The part of the path after its drive prefix ("C:") and its last slash or
// backslash; a tail of the same text.
const char* path_base_name(const char* path);

// "<directory>/<base name of filename>.log" with a log directory, else
// "<filename>.log".
std::string log_file_name();

// Opens the .shp, .shx and .dbf files (each required), the .prj file (when
// it can be opened) and, with -log, the log; then reads and logs the banner,
// the settings, the three headers and the projection text; and returns the
// code page of the dBASE texts.
CodePage start_run();
