#include "load/rejected_records.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/messages.hpp"
#include "base/output_file.hpp"
#include "base/text_buffer.hpp"
#include "base/text_encoding.hpp"
#include "cli/run_settings.hpp"
#include "load/run_state.hpp"
#include "shapefile/byte_order.hpp"
#include "shapefile/code_page.hpp"
#include "shapefile/data_set_copy.hpp"
#include "shapefile/dbf_table.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace {

constexpr std::int64_t kRecordHeaderSize = 8;
constexpr std::int64_t kIndexEntrySize = 8;
constexpr int kMessageTextMax = 255;

// The rejects files of the run and the buffers their records pass through,
// which only grow: the memory stays flat however many rows are rejected.
struct RejectsOutput {
  bool beside_log = false;                // rejected rows go to the files
  bool open = false;                      // made at the first rejection
  DataSetCopy copy;                       // <log base>.rejects.shp, .shx, .dbf
  std::FILE* csv = nullptr;               // <log base>.rejects.csv
  std::string csv_name;                   // its name, for messages and the summary
  std::vector<unsigned char> dbf_record;  // the rejected row's dBASE record
  std::string input_cpg;                  // the input's .cpg as it stood; empty: none
  bool input_has_cpg = false;             // the input has a .cpg
  const char* input_code_page = "UTF-8";  // the C library's name of the input's code page
  TextBuffer line;                        // one line of the CSV or the console
};

RejectsOutput rejects;

enum class FaultTarget { field, geometry, row };

FaultTarget target_of(const RowFault& fault, std::int32_t* field) {
  // The INSERT's parameters: the row number, the fields in order, the geometry.
  const int count = dbf_table.field_count;
  if (fault.parameter >= 2 && fault.parameter <= count + 1) {
    *field = fault.parameter - 2;
    return FaultTarget::field;
  }
  if (fault.parameter == count + 2 || fault.code == kSqlBadGeometry) return FaultTarget::geometry;
  return FaultTarget::row;
}

const char* target_word(FaultTarget target) {
  static constexpr const char* kWords[] = {"field", "geometry", "row"};
  return kWords[static_cast<int>(target)];
}

std::int64_t first_record_offset() {
  return 32 * (std::int64_t{dbf_table.field_count} + 1) + 1;
}

// Reads the dBASE record of `row` into rejects.dbf_record; false when the
// file does not hold it whole.
bool read_dbf_record(std::int32_t row) {
  const std::size_t length = dbf_table.record_length;
  rejects.dbf_record.resize(length);
  const std::int64_t offset = first_record_offset() + std::int64_t{row - 1} * std::int64_t(length);
  return read_at(dbf_file, offset, rejects.dbf_record.data(), length) == length;
}

std::int32_t be_int32_at(const InputFile& file, std::int64_t offset, bool* ok) {
  unsigned char bytes[4];
  *ok = *ok && read_at(file, offset, bytes, sizeof bytes) == sizeof bytes;
  return *ok ? load_be_int32(bytes) : 0;
}

// Where the content of the shape record of `row` lies in the .shp, which the
// index leads to; false when the index or the .shp does not hold the
// record's header, or the record found there is another row's.
bool find_shape_content(std::int32_t row, std::int64_t* offset, std::int32_t* size) {
  bool ok = true;
  const std::int64_t entry = 100 + kIndexEntrySize * (row - 1);
  const std::int64_t start = 2 * std::int64_t{be_int32_at(shx_file, entry, &ok)};
  const std::int32_t number = be_int32_at(shp_file, start, &ok);
  const std::int32_t words = be_int32_at(shp_file, start + 4, &ok);
  if (!ok || start < 100 || number != row || words < 0 || words > INT32_MAX / 2) return false;
  *offset = start + kRecordHeaderSize;
  *size = words * 2;
  return true;
}

// The text of `field` in rejects.dbf_record, without the blanks around it,
// as the user reads it. Field names need no such care: the run loads only
// plain identifiers.
std::string field_value(std::int32_t field) {
  std::int64_t position = 1;
  for (std::int32_t i = 0; i < field; ++i) position += dbf_table.flen[static_cast<std::size_t>(i)];
  const auto* start = reinterpret_cast<const char*>(rejects.dbf_record.data() + position);
  std::size_t length = strnlen(start, static_cast<std::size_t>(dbf_table.flen[field]));
  while (length > 0 && start[length - 1] == ' ') --length;
  while (length > 0 && *start == ' ') ++start, --length;
  return shown_text(std::string_view(start, length), rejects.input_code_page);
}

// Appends one CSV field, quoted where it must be (RFC 4180).
void append_csv_field(TextBuffer& line, const std::string& text) {
  if (!line.text.empty()) line.text += ',';
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    line.text += text;
    return;
  }
  line.text += '"';
  for (const char c : text) {
    if (c == '"') line.text += '"';
    line.text += c;
  }
  line.text += '"';
}

[[noreturn]] void fail_on_write(const std::string& name) {
  const int error = errno;
  report_fatal("Write to rejects file %s failed: %s.", name.c_str(), std::strerror(error));
}

void write_csv_line() {
  rejects.line.text += "\r\n";
  if (std::fputs(rejects.line.c_str(), rejects.csv) < 0) fail_on_write(rejects.csv_name);
  flush_output_or_fail(rejects.csv, "rejects", rejects.csv_name);
}

// Copies record `row` to the rejects data set; false when the input does
// not hold it whole.
bool copy_rejected_record(std::int32_t row) {
  std::int64_t offset = 0;
  std::int32_t size = 0;
  if (!read_dbf_record(row) || !find_shape_content(row, &offset, &size)) return false;
  const RecordCopy copied =
      append_record_copy(rejects.copy, shp_file, offset, size, rejects.dbf_record.data());
  if (copied == RecordCopy::write_failed) fail_on_write(rejects.copy.base + ".shp");
  return copied == RecordCopy::copied;
}

void write_whole_file(const std::string& name, const char* bytes, std::size_t size) {
  std::FILE* file = open_output_file(name, OutputOpen::empty_first);
  if (file == nullptr || std::fwrite(bytes, 1, size, file) != size || std::fclose(file) != 0) {
    fail_on_write(name);
  }
}

// Copies the input's .prj and .cpg whole. Without a .cpg the copy gets one
// naming the code page the run read the texts in, where the input's was
// judged from its texts: the few records of the copy could be judged
// otherwise.
void write_companion_files(const std::string& base) {
  if (prj_present) {
    std::string prj;
    char chunk[4096];
    for (std::size_t got; (got = read_at(prj_file, static_cast<std::int64_t>(prj.size()), chunk,
                                         sizeof chunk)) > 0;) {
      prj.append(chunk, got);
    }
    write_whole_file(base + ".prj", prj.data(), prj.size());
  }
  const std::string cpg = rejects.input_has_cpg ? rejects.input_cpg : rejects.input_code_page;
  write_whole_file(base + ".cpg", cpg.data(), cpg.size());
}

void open_rejects() {
  const std::string base = log_base_name() + ".rejects";
  unsigned char shape_header[kShapeHeaderSize];
  std::vector<unsigned char> dbf_header(static_cast<std::size_t>(first_record_offset()));
  if (read_at(shp_file, 0, shape_header, sizeof shape_header) != sizeof shape_header ||
      read_at(dbf_file, 0, dbf_header.data(), dbf_header.size()) != dbf_header.size()) {
    report_fatal("Reading the headers of %s again for the rejects data set %s failed.",
                 run_settings.filename.c_str(), base.c_str());
  }
  if (!create_data_set_copy(rejects.copy, base, shape_header, dbf_header,
                            dbf_table.record_length)) {
    fail_on_write(base + ".shp");
  }
  write_companion_files(base);
  rejects.csv_name = base + ".csv";
  rejects.csv = open_output_file(rejects.csv_name, OutputOpen::empty_first);
  if (rejects.csv == nullptr) fail_on_write(rejects.csv_name);
  rejects.line.text.clear();
  for (const char* name :
       {"record", "rejects_record", "fault", "field", "value", "sqlcode", "sqlstate", "message"}) {
    append_csv_field(rejects.line, name);
  }
  write_csv_line();
  rejects.open = true;
}

}  // namespace

RowFault read_row_fault() {
  RowFault fault;
  char message[kMessageTextMax + 1] = {};
  std::int32_t length = 0;
  sql_get_diagnostics_exception(1, &fault.code, fault.state, message, &length);
  fault.message.assign(message, static_cast<std::size_t>(std::clamp(length, 0, kMessageTextMax)));
  fault.parameter = sql_get_diagnostics_parameter(1);
  return fault;
}

void report_row_fault(std::int32_t row, const RowFault& fault) {
  std::int32_t field = 0;
  TextBuffer& line = rejects.line;
  switch (target_of(fault, &field)) {
    case FaultTarget::field:
      text_format(line, "Row %d was rejected for field %s", row,
                  dbf_table.fnam[static_cast<std::size_t>(field)].c_str());
      if (read_dbf_record(row)) {
        text_append(line, ", value '%s'", field_value(field).c_str());
      }
      text_append(line, ".");
      break;
    case FaultTarget::geometry:
      text_format(line, "Row %d was rejected for its geometry.", row);
      break;
    case FaultTarget::row:
      return;  // the engine's message names the constraint
  }
  report_console("%s", line.c_str());
  if (run_settings.log_enabled) report_log("%s", line.c_str());
}

void keep_input_code_page(const InputFile* cpg, const CodePage& page) {
  rejects.input_code_page = page.iconv_name;
  if (cpg == nullptr) return;
  constexpr std::size_t kCpgMax = 4096;  // a code page's name; a longer file is no .cpg
  rejects.input_cpg.resize(kCpgMax);
  rejects.input_cpg.resize(read_at(*cpg, 0, rejects.input_cpg.data(), kCpgMax));
  rejects.input_has_cpg = true;
}

void keep_rejects_beside_log() {
  rejects.beside_log = true;
}

void keep_rejected_record(std::int32_t row, const RowFault& fault) {
  if (!rejects.beside_log) return;
  if (!rejects.open) open_rejects();
  const bool readable = copy_rejected_record(row);
  std::int32_t field = 0;
  const FaultTarget target = target_of(fault, &field);
  const bool names_field = target == FaultTarget::field && read_dbf_record(row);
  TextBuffer& line = rejects.line;
  line.text.clear();
  append_csv_field(line, std::to_string(row));
  append_csv_field(line, readable ? std::to_string(rejects.copy.records) : "");
  append_csv_field(line, target_word(target));
  append_csv_field(
      line, target == FaultTarget::field ? dbf_table.fnam[static_cast<std::size_t>(field)] : "");
  append_csv_field(line, names_field ? field_value(field) : "");
  append_csv_field(line, std::to_string(fault.code));
  append_csv_field(line, fault.state);
  append_csv_field(line, fault.message);
  write_csv_line();
}

RejectsFiles rejects_files() {
  if (!rejects.open) return {};
  return {rejects.copy.base + ".shp", rejects.csv_name};
}

std::string log_base_name() {
  constexpr std::string_view kSuffix = ".log";
  const std::string_view name = log_name;
  return std::string(name.ends_with(kSuffix) ? name.substr(0, name.size() - kSuffix.size()) : name);
}
