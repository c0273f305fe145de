// Writes a dBASE III table: the header up front (the record count is known
// before the first record), then fixed-width records built in a row buffer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

struct DbfField {
  const char* name;  // at most 10 characters
  char type;         // C, N, F, D or L
  int width;         // bytes in the record
  int decimals;      // digits after the point for N and F
};

struct DbfWriter {
  std::FILE* file;
  std::span<const DbfField> fields;
  std::string row;  // the record being composed, deletion flag first
};

void open_dbf(DbfWriter& writer, const std::string& path, std::span<const DbfField> fields,
              std::int32_t record_count);
// Starts a record with every field blank.
void begin_dbf_row(DbfWriter& writer);
// Puts text into a field: left-aligned for C, right-aligned for the others.
// The text must fit the field's width.
void set_dbf_field(DbfWriter& writer, std::size_t field, std::string_view text);
void write_dbf_row(DbfWriter& writer);
void close_dbf(DbfWriter& writer);
