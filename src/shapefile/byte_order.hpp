// Host byte order, byte reversal and the fixed-width readers through which
// every multi-byte number of the data set is taken.
#pragma once

#include <cstdint>

#include "shapefile/input_file.hpp"

// 1 on a little-endian host, 0 on a big-endian one. A variable, so that the
// tests can flip it and drive the swap paths on this machine.
extern std::int16_t host_little_endian;

// Sets host_little_endian from a run-time test of the host's byte order.
void determine_host_byte_order();

void swap_bytes_2(void* value);
void swap_bytes_4(void* value);
void swap_bytes_8(void* value);

// Each reads exactly its width (read_exact) and reverses the bytes when the
// file's order differs from the host's.
std::uint16_t read_le_uint16(InputFile& file);
std::int32_t read_le_int32(InputFile& file);
std::int32_t read_be_int32(InputFile& file);
double read_le_double(InputFile& file);

// The same conversions on bytes already in memory (unaligned access is fine).
std::int32_t load_le_int32(const unsigned char* bytes);
std::int32_t load_be_int32(const unsigned char* bytes);
double load_le_double(const unsigned char* bytes);
void store_le_int32(unsigned char* bytes, std::int32_t value);
void store_le_double(unsigned char* bytes, double value);
