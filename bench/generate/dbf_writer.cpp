/*
 * Composes fixed-width table rows in one reusable string and appends them to a buffered file.
 * open_dbf must come first, since it sizes the row and writes the header; each record then takes
 * begin_dbf_row, the set_dbf_field calls and write_dbf_row, and close_dbf ends the file. The
 * writer holds only a span over the field array, so that array must outlive it, and the rows
 * written must match the record count given at opening.
 */
#include "dbf_writer.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "output_file.hpp"

namespace {

// Starts at 1 to skip the deletion flag: with widths 24 and 10, field 2 begins at byte 35. Passing
// the number of fields gives the whole record length.
std::size_t field_offset(const DbfWriter& writer, std::size_t field) {
  std::size_t offset = 1;
  for (std::size_t i = 0; i < field; ++i)
    offset += static_cast<std::size_t>(writer.fields[i].width);
  return offset;
}

void put_le(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

void open_dbf(DbfWriter& writer, const std::string& path, std::span<const DbfField> fields,
              std::int32_t record_count) {
  writer.file = open_output(path);
  writer.fields = fields;
  std::size_t record_length = field_offset(writer, fields.size());
  writer.row.assign(record_length, ' ');

  std::vector<unsigned char> header;
  // Version 3, a fixed last-update date so that the file is reproducible.
  header.insert(header.end(), {0x03, 126, 1, 1});
  put_le(header, static_cast<std::uint32_t>(record_count), 4);
  put_le(header, static_cast<std::uint32_t>(32 + 32 * fields.size() + 1), 2);
  put_le(header, static_cast<std::uint32_t>(record_length), 2);
  header.resize(32, 0);
  for (const DbfField& field : fields) {
    std::size_t start = header.size();
    header.resize(start + 32, 0);
    // The zeros from resize pad the name up to the type byte at offset 11.
    std::memcpy(&header[start], field.name, std::strlen(field.name));
    header[start + 11] = static_cast<unsigned char>(field.type);
    header[start + 16] = static_cast<unsigned char>(field.width);
    header[start + 17] = static_cast<unsigned char>(field.decimals);
  }
  header.push_back(0x0d);
  write_bytes(writer.file, header.data(), header.size());
}

void begin_dbf_row(DbfWriter& writer) {
  writer.row.assign(writer.row.size(), ' ');
}

void set_dbf_field(DbfWriter& writer, std::size_t field, std::string_view text) {
  auto width = static_cast<std::size_t>(writer.fields[field].width);
  if (text.size() > width) {
    std::fprintf(stderr, "value too wide for field %s\n", writer.fields[field].name);
    std::exit(1);
  }
  std::size_t start = field_offset(writer, field);
  // Right-aligns by skipping the slack: "42" in a width of 9 starts 7 bytes in.
  if (writer.fields[field].type != 'C') start += width - text.size();
  writer.row.replace(start, text.size(), text);
}

void write_dbf_row(DbfWriter& writer) {
  write_bytes(writer.file, writer.row.data(), writer.row.size());
}

void close_dbf(DbfWriter& writer) {
  const unsigned char end_of_file = 0x1a;
  write_bytes(writer.file, &end_of_file, 1);
  close_output(writer.file);
}
