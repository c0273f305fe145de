// Buffered output files that end the process with a message on any failure.
#pragma once

#include <cstdio>
#include <string>

std::FILE* open_output(const std::string& path);
void write_bytes(std::FILE* file, const void* bytes, std::size_t count);
void close_output(std::FILE* file);
