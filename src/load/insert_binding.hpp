// The INSERT statement of the load, prepared and described once, and the
// buffers that every row reuses.
#pragma once

#include <cstdint>

#include "sqlclient/dbk_var.hpp"

// The load's buffers, allocated by bind_insert_statement and released by
// release_load_resources; the row loop only fills them. The database run
// owns them and hands them to each.
struct LoadBuffers {
  char* cdata = nullptr;                // one attribute text: record_length + 1 bytes
  unsigned char* dbf_record = nullptr;  // one dBASE record: record_length bytes
  DbkVar geometry;                      // one row's geometry payload
  std::int32_t geometry_capacity = 0;   // data space last allocated; only grows
};

// Data space of the geometry buffer at binding time.
inline constexpr std::int32_t kInitialGeometryCapacity = 32768;

// Prepares istmt, allocates and describes idesc, allocates the buffers.
// Returns only on success.
void bind_insert_statement(LoadBuffers& buffers);

// Frees the buffers, icursor (with -ic), istmt and idesc. Returns only on
// success.
void release_load_resources(LoadBuffers& buffers);
