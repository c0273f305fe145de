// Host byte order, byte reversal, and the fixed-width loads and stores
// through which every multi-byte number of the data set is taken. Only
// memory: the readers of files build on these (shapefile/input_file.hpp).
#pragma once

#include <cstdint>

// 1 on a little-endian host, 0 on a big-endian one. A variable, so that the
// tests can flip it and drive the swap paths on this machine.
extern std::int16_t host_little_endian;

// Sets host_little_endian from a run-time test of the host's byte order.
void determine_host_byte_order();

void swap_bytes_2(void* value);
void swap_bytes_4(void* value);
void swap_bytes_8(void* value);

// Each takes exactly its width and reverses the bytes when the data's order
// differs from the host's (unaligned access is fine).
std::uint16_t load_le_uint16(const unsigned char* bytes);
std::int32_t load_le_int32(const unsigned char* bytes);
std::int32_t load_be_int32(const unsigned char* bytes);
double load_le_double(const unsigned char* bytes);
void store_le_int32(unsigned char* bytes, std::int32_t value);
void store_be_int32(unsigned char* bytes, std::int32_t value);
void store_le_double(unsigned char* bytes, double value);
