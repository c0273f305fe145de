/*
 * Reads a dBASE table's header into the global dbf_table, checks it and prints it. read_dbf_header
 * goes strictly forwards through the stream: 32 fixed bytes, one 32-byte descriptor per field,
 * then the terminator; a header that does not add up ends the run. The name check and the listing
 * index the lists by field_count, so they belong after the read and before release_dbf_fields,
 * which empties the lists but leaves field_count as it was.
 */
#include "shapefile/dbf_table.hpp"

#include <cstring>
#include <limits>

#include "base/identifiers.hpp"
#include "base/messages.hpp"
#include "base/text_encoding.hpp"
#include "shapefile/byte_order.hpp"

DbfTable dbf_table;

namespace {

constexpr std::size_t kDescriptorSize = 32;
constexpr unsigned char kHeaderTerminator = 0x0D;

[[noreturn]] void out_of_synch() {
  report_fatal("Out of synch error reading .dbf header.");
}

void read_descriptor(InputFile& file, DbfTable& table) {
  unsigned char d[kDescriptorSize];
  if (read_some(file, d, sizeof d) != sizeof d) out_of_synch();
  // A name that fills all 11 bytes has no zero, so the search stops there instead of running into
  // the type letter at offset 11. A name stored as NAME and a zero gets length 4.
  const void* zero = std::memchr(d, 0, 11);
  const std::size_t name_length = zero ? static_cast<const unsigned char*>(zero) - d : 11;
  table.fnam.emplace_back(reinterpret_cast<const char*>(d), name_length);
  table.ftyp.push_back(static_cast<char>(d[11]));
  table.flen.push_back(d[16]);
  table.fdec.push_back(d[17]);
}

// Every field is read at fixed offsets inside its record, so a table whose
// fields run past the record cannot be loaded correctly.
void check_fields_fit(const DbfTable& table, const InputFile& file) {
  // Starts at 1 for the deletion flag ahead of the fields: widths 10 and 5 need 16 bytes. A longer
  // record passes.
  std::int64_t needed = 1;
  for (std::int32_t width : table.flen) needed += width;
  if (needed > table.record_length)
    report_fatal("Fields of %s need %lli bytes per record, more than its record length %u.",
                 file.name.c_str(), static_cast<long long>(needed),
                 static_cast<unsigned>(table.record_length));
}

}  // namespace

void read_dbf_header(InputFile& file) {
  DbfTable& t = dbf_table;
  unsigned char start[4];
  read_exact(file, start, sizeof start);
  t.version = start[0];
  t.year = start[1];
  t.month = start[2];
  t.day = start[3];
  // A shapefile's index holds fewer than 2^31 records, and so does every
  // row number here: a count beyond them is a damaged header, which would
  // otherwise read as a negative count and load nothing.
  const auto records = static_cast<std::uint32_t>(read_le_int32(file));
  if (records > std::numeric_limits<std::int32_t>::max())
    report_fatal("Number of records %u in %s is more than a data set can hold.", records,
                 file.name.c_str());
  t.record_count = static_cast<std::int32_t>(records);
  t.header_length = read_le_uint16(file);
  t.record_length = read_le_uint16(file);
  // Takes off the terminator, counts 32-byte blocks and leaves out the fixed one: a length of 97
  // gives 96 / 32 - 1 = 2 fields. Lengths below 33, 0 included, give -1, which is refused below
  // before it can turn into a huge unsigned count.
  t.field_count = (t.header_length - 1) / 32 - 1;
  unsigned char rest[20];  // offsets 12 to 31
  read_exact(file, rest, sizeof rest);
  t.language_driver = rest[29 - 12];

  if (t.field_count < 0)
    report_fatal(
        "Short .dbf header in %s: header length %u, less than the %zu bytes of a header "
        "without fields.",
        file.name.c_str(), unsigned{t.header_length}, kDescriptorSize + 1);
  const auto count = static_cast<std::size_t>(t.field_count);
  t.fnam.reserve(count);
  t.ftyp.reserve(count);
  t.flen.reserve(count);
  t.fdec.reserve(count);
  // Appends to the four lists, so they have to be empty on entry for entry i to belong to field i.
  for (std::size_t i = 0; i < count; ++i) read_descriptor(file, t);

  unsigned char terminator = 0;
  if (read_some(file, &terminator, 1) != 1 || terminator != kHeaderTerminator) out_of_synch();
  check_fields_fit(t, file);
}

// Tests the name's bytes as stored; code_page serves only the message.
void check_dbf_field_names(const char* code_page) {
  const DbfTable& table = dbf_table;
  for (std::int32_t i = 0; i < table.field_count; ++i)
    if (!is_plain_identifier(table.fnam[i].c_str()))
      report_fatal("Field %i name \"%s\" is not a valid SQL identifier.", i + 1,
                   shown_text(table.fnam[i], code_page).c_str());
}

void format_dbf_header(TextBuffer& buffer) {
  const DbfTable& t = dbf_table;
  text_format(buffer,
              "File code                  = %i\n"
              "Year                       = %i\n"
              "Month                      = %i\n"
              "Day                        = %i\n"
              "Number of records          = %i\n"
              "Number of bytes in header  = %u\n"
              "Number of bytes in record  = %u\n"
              "Number of fields           = %i\n"
              "\n",
              t.version, t.year, t.month, t.day, t.record_count, unsigned{t.header_length},
              unsigned{t.record_length}, t.field_count);
  text_append(buffer, " %5s %15s %7s %7s %7s\n\n", "Field", "fnam", "ftyp", "flen", "fdec");
  for (std::int32_t i = 0; i < t.field_count; ++i)
    text_append(buffer, " %5i %15s %7s %7i %7o\n", i + 1, t.fnam[i].c_str(),
                shown_byte(static_cast<unsigned char>(t.ftyp[i])).text, t.flen[i],
                static_cast<unsigned>(t.fdec[i]));
}

void release_dbf_fields() {
  DbfTable& t = dbf_table;
  // Swapping with a temporary gives the memory back at the end of each statement, where clear()
  // would keep the capacity.
  std::vector<std::string>().swap(t.fnam);
  std::vector<char>().swap(t.ftyp);
  std::vector<std::int32_t>().swap(t.flen);
  std::vector<std::int32_t>().swap(t.fdec);
}
