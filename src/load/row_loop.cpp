#include "load/row_loop.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/datetime.hpp"
#include "base/messages.hpp"
#include "base/text_encoding.hpp"
#include "cli/run_settings.hpp"
#include "geometry/payload_prefix.hpp"
#include "load/insert_binding.hpp"
#include "load/measure_floor.hpp"
#include "load/progress_line.hpp"
#include "load/run_state.hpp"
#include "load/run_summary.hpp"
#include "load/sql_error_policies.hpp"
#include "load/stop_notice.hpp"
#include "shapefile/byte_order.hpp"
#include "shapefile/code_page.hpp"
#include "shapefile/dbf_table.hpp"
#include "sqlclient/client_code_page.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "sqltext/statement_texts.hpp"

namespace {

// The largest content length, in 16-bit words, whose payload length and
// twice that (the grown buffer) still fit a signed 32-bit number.
constexpr std::int32_t kMaxContentWords = (INT32_MAX - 2 * kPayloadPrefixLength) / 4;

constexpr long kShapeHeaderLength = 100;
constexpr long kRecordHeaderLength = 8;
constexpr long kIndexEntryLength = 8;

// The first byte of a dBASE record: a blank, or this for a deleted record.
constexpr unsigned char kDeletedRecordFlag = '*';

// The .shp stream and where it stands, kept here so that no row asks the
// stream.
struct ShpReader {
  InputFile& file;
  long position = 0;   // byte offset of the next read
  long file_size = 0;  // bytes in the file
};

// What the loop carries from row to row; load_rows owns it and hands it down.
struct RowLoop {
  ShpReader shp;
  LoadBuffers& buffers;
  const char* code_page = nullptr;  // the C library's name of the data set's code page
  double false_m = 0;               // what M values below the measure floor become
  std::int32_t begin = 1;           // the range's first row
  std::int32_t base_row_id = 0;     // the table's largest row id before the load
  std::int32_t rows_since_commit = 0;
  TextBuffer lock_statement;  // composed once, sent at the start of every piece
  ProgressLine line;
};

// Reads exactly `size` bytes of the current row's data; a file that ends
// first ends the run, so that nothing unread is ever bound.
void read_row_bytes(InputFile& file, void* data, std::size_t size) {
  if (read_some(file, data, size) != size) {
    report_fatal("Unexpected end of file %s in record %d.", file.name.c_str(),
                 load_progress.current_row);
  }
}

std::int32_t read_row_be_int32(InputFile& file) {
  unsigned char bytes[4];
  read_row_bytes(file, bytes, sizeof bytes);
  return load_be_int32(bytes);
}

void read_shp_bytes(ShpReader& shp, void* data, std::size_t size) {
  read_row_bytes(shp.file, data, size);
  shp.position += static_cast<long>(size);
}

std::int32_t read_shp_be_int32(ShpReader& shp) {
  unsigned char bytes[4];
  read_shp_bytes(shp, bytes, sizeof bytes);
  return load_be_int32(bytes);
}

void seek_shp(ShpReader& shp, long position) {
  seek_to(shp.file, position);
  shp.position = position;
}

long measure_file_size(InputFile& file) {
  if (std::fseek(file.stream, 0, SEEK_END) != 0)
    report_fatal("Seek failed in file %s.", file.name.c_str());
  const long size = std::ftell(file.stream);
  if (size < 0) report_fatal("Seek failed in file %s.", file.name.c_str());
  return size;
}

[[noreturn]] void fail_on_record_number(std::int32_t row) {
  report_fatal("Unexpected record number read from .shp file for record %d.", row);
}

// The .shp byte position of a row's record header as the index gives it. An
// entry that points outside the file's records cannot lead to the record.
long indexed_record_position(const ShpReader& shp, std::int32_t row) {
  seek_to(shx_file, kShapeHeaderLength - kRecordHeaderLength + 8L * row);
  const std::int64_t position = 2 * std::int64_t{read_row_be_int32(shx_file)};
  if (position < kShapeHeaderLength || position > shp.file_size - kRecordHeaderLength) {
    fail_on_record_number(row);
  }
  return static_cast<long>(position);
}

void send_or_fail(void (*operation)(const char*), const char* name) {
  operation(name);
  if (sqlcode() < 0) fail_on_sql_error();
}

void lock_table(const TextBuffer& lock_statement) {
  sql_execute_immediate(lock_statement.c_str());
  if (sqlcode() < 0) fail_on_sql_error();
}

void begin_work() {
  sql_begin_work();
  if (sqlcode() < 0) fail_on_sql_error();
}

void commit_work() {
  sql_commit_work();
  if (sqlcode() == kSqlConnectionLost) note_commit_in_doubt(load_progress.current_row);
  if (sqlcode() < 0) fail_on_sql_error();
}

// Console and, with -log, the log.
#define REPORT_PROGRESS(...)                               \
  do {                                                     \
    report_console(__VA_ARGS__);                           \
    if (run_settings.log_enabled) report_log(__VA_ARGS__); \
  } while (0)

// A commit point's line: on a terminal the progress line stands for the
// thousand of them a long load has, while the log keeps every one.
#define REPORT_COMMIT_POINT(line, ...)                     \
  do {                                                     \
    if (!(line).shown) report_console(__VA_ARGS__);        \
    if (run_settings.log_enabled) report_log(__VA_ARGS__); \
  } while (0)

std::int32_t find_base_row_id() {
  if (run_settings.mode != "append") return 0;
  compose_select_max_row_id(statement_text);
  sql_prepare("maxsel", statement_text.c_str());
  if (sqlcode() < 0) fail_on_sql_error();
  std::int32_t largest = 0;
  std::int16_t indicator = -1;
  HostVariable output{HostType::int32, &largest, 0, &indicator};
  sql_execute_into("maxsel", &output, 1);
  if (sqlcode() < 0) fail_on_sql_error();
  return indicator == -1 ? 0 : largest;
}

void position_files(ShpReader& shp, std::int32_t begin) {
  load_progress.current_row = begin;
  shp.file_size = measure_file_size(shp.file);
  seek_shp(shp, indexed_record_position(shp, begin));
  seek_by(dbf_file, static_cast<long>(dbf_table.record_length) * (begin - 1));
}

// The record number at the .shp position must be the row's; when it is not,
// the index may lead forward past stray bytes to the right record.
void check_record_number(ShpReader& shp) {
  const std::int32_t row = load_progress.current_row;
  if (read_shp_be_int32(shp) == row) return;
  const long position = indexed_record_position(shp, row);
  if (position < shp.position) fail_on_record_number(row);
  seek_shp(shp, position);
  if (read_shp_be_int32(shp) != row) fail_on_record_number(row);
  REPORT_PROGRESS("The gap found before record %d while reading the .shp file was skipped.", row);
}

void grow_geometry_buffer(LoadBuffers& buffers, std::int32_t payload_length) {
  buffers.geometry_capacity = 2 * payload_length;
  if (dbk_var_dealloc(&buffers.geometry) < 0) report_fatal("Error calling dbk_var_dealloc.");
  if (dbk_var_flag(&buffers.geometry, 0) < 0) report_fatal("Error calling dbk_var_flag.");
  if (dbk_var_alloc(&buffers.geometry, buffers.geometry_capacity) < 0) {
    report_fatal("Error calling dbk_var_alloc.");
  }
}

void bind_row_number(const RowLoop& loop) {
  const std::int32_t row_id = loop.base_row_id + (load_progress.current_row - loop.begin) + 1;
  sql_set_descriptor_value("idesc", 1, 0, HostType::int32, &row_id);
  if (sqlcode() < 0) reject_row_on_sql_error();
}

// Reads the content length of the row's record header, in bytes. A length
// that runs past the end of the file is refused before any buffer grows for
// it or any seek passes over it.
std::int32_t read_content_size(ShpReader& shp) {
  const std::int32_t row = load_progress.current_row;
  const std::int32_t content_words = read_shp_be_int32(shp);
  if (content_words < 0 || content_words > kMaxContentWords) {
    report_fatal("Invalid content length %d in record %d of file %s.", content_words, row,
                 shp.file.name.c_str());
  }
  const std::int32_t content_size = 2 * content_words;
  if (content_size > shp.file_size - shp.position) {
    report_fatal("Unexpected end of file %s in record %d.", shp.file.name.c_str(), row);
  }
  return content_size;
}

// Reads the row's shape record into the geometry buffer behind the payload
// prefix and binds it.
void bind_geometry(RowLoop& loop) {
  LoadBuffers& buffers = loop.buffers;
  const std::int32_t content_size = read_content_size(loop.shp);
  const std::int32_t payload_length = content_size + kPayloadPrefixLength;
  if (payload_length > buffers.geometry_capacity) grow_geometry_buffer(buffers, payload_length);

  auto* payload = static_cast<unsigned char*>(dbk_var_getdata(&buffers.geometry));
  if (payload == nullptr) report_fatal("Error calling dbk_var_getdata.");
  store_le_int32(payload, kPayloadFormatWord);
  store_le_int32(payload + 4, run_settings.srid);
  read_shp_bytes(loop.shp, payload + kPayloadPrefixLength, static_cast<std::size_t>(content_size));
  apply_measure_floor(payload + kPayloadPrefixLength, content_size, loop.false_m);

  if (dbk_var_setlen(&buffers.geometry, payload_length) < 0) {
    report_fatal("Error calling dbk_var_setlen.");
  }
  dbk_var_prepare(&buffers.geometry);
  sql_set_descriptor_value("idesc", dbf_table.field_count + 2, 0, HostType::var_buffer,
                           &buffers.geometry);
  if (sqlcode() < 0) reject_row_on_sql_error();
}

// Copies a field of the record into cdata as a zero-terminated text,
// stopping at a zero byte. Returns true when the text is empty or blanks only.
bool copy_field(LoadBuffers& buffers, std::int32_t position, std::int32_t width) {
  const unsigned char* field = buffers.dbf_record + position;
  const auto* zero =
      static_cast<const unsigned char*>(std::memchr(field, 0, static_cast<std::size_t>(width)));
  const std::size_t length =
      zero == nullptr ? static_cast<std::size_t>(width) : static_cast<std::size_t>(zero - field);
  std::memcpy(buffers.cdata, field, length);
  buffers.cdata[length] = '\0';
  return std::all_of(field, field + length, [](unsigned char byte) { return byte == ' '; });
}

// A writer that fits a text to its field by bytes can cut its last character
// short, leaving bytes that are no character of the code page. The text
// loads without them, as if the writer had cut at the character; only a text
// that fills its field can end so, and its last byte is then not ASCII.
void drop_cut_character(LoadBuffers& buffers, const char* code_page, std::int32_t position,
                        std::int32_t width) {
  if (width == 0 || buffers.dbf_record[position + width - 1] < 0x80) return;
  char* text = buffers.cdata;
  const auto length = static_cast<std::size_t>(width);
  if (std::strlen(text) != length) return;
  text[length_without_cut_character(text, length, code_page)] = '\0';
}

// A dBASE text is padded with blanks to its field's width. The padding is no
// part of the value: cut here, it reaches every engine and column type alike
// (a varchar column would keep it).
void drop_padding(char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') --length;
  text[length] = '\0';
}

// True when the copied text is made of `mark` after any leading blanks, with
// at least one of it. Other dBASE readers take such fields as missing values:
// a number field of asterisks is dBASE's mark of a value too wide for its
// field, which many writers also use for a missing number; a date of zeros
// ("00000000", or a lone "0") is how many writers store a missing date.
bool only_marks(const char* text, char mark) {
  while (*text == ' ') ++text;
  if (*text != mark) return false;
  while (*text == mark) ++text;
  return *text == '\0';
}

// A date text that does not convert is an error of the row, raised as the
// server would raise it for a date column.
void raise_bad_date(const char* text, std::int32_t field) {
  diag_clear();
  diag_raise(kSqlBadDate, "22007", "Value '%s' of date field %s is not a date of the form yyyymmdd",
             text, dbf_table.fnam[static_cast<std::size_t>(field)].c_str());
  diag_set_parameter(field + 2);
}

void bind_date(const char* text, std::int32_t field, std::int32_t item, bool blank) {
  DateValue date{0};
  if (blank) {
    sql_set_descriptor_value("idesc", item, -1, HostType::date, &date);
    return;
  }
  if (dbk_text_to_date(text, "yyyymmdd", &date) < 0) {
    raise_bad_date(text, field);
    return;
  }
  sql_set_descriptor_value("idesc", item, 0, HostType::date, &date);
}

void bind_logical(std::int32_t item, unsigned char letter) {
  unsigned char value = 0;
  std::int16_t indicator = 0;
  switch (letter) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
      value = 1;
      break;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      break;
    case '?':
    case ' ':
      indicator = -1;
      break;
    default:
      report_fatal("Unexpected logical value '%s'", shown_byte(letter).text);
  }
  sql_set_descriptor_value("idesc", item, indicator, HostType::boolean, &value);
}

// Binds field `field`, which starts at `position` of the record, to its item.
void bind_attribute(RowLoop& loop, std::int32_t field, std::int32_t position) {
  LoadBuffers& buffers = loop.buffers;
  const std::int32_t item = field + 2;
  const std::int32_t width = dbf_table.flen[field];
  const char letter = dbf_table.ftyp[field];
  switch (letter) {
    case 'C': {
      const bool blank = copy_field(buffers, position, width);
      drop_cut_character(buffers, loop.code_page, position, width);
      drop_padding(buffers.cdata);
      // The bytes go as stored: the runtime knows the data set's code page
      // and its engine converts them.
      sql_set_descriptor_value("idesc", item, blank ? -1 : 0, HostType::text, buffers.cdata,
                               width + 1);
      break;
    }
    case 'N':
    case 'F': {
      const bool blank = copy_field(buffers, position, width) || only_marks(buffers.cdata, '*');
      sql_set_descriptor_value("idesc", item, blank ? -1 : 0, HostType::text, buffers.cdata);
      break;
    }
    case 'D': {
      bind_date(buffers.cdata, field, item,
                copy_field(buffers, position, width) || only_marks(buffers.cdata, '0'));
      break;
    }
    case 'L':
      bind_logical(item, buffers.dbf_record[position]);
      break;
    default:
      report_fatal("Support for field type %s not implemented.",
                   shown_byte(static_cast<unsigned char>(letter)).text);
  }
  if (sqlcode() < 0) reject_row_on_sql_error();
}

void insert_row() {
  if (run_settings.insert_cursor) {
    sql_put_cursor("icursor", "idesc");
  } else {
    sql_insert_row("istmt", "idesc", load_progress.current_row);
  }
  if (sqlcode() < 0) {
    reject_row_on_sql_error();
  } else {
    note_row_in(load_progress.piece_rows, load_progress.current_row);
  }
  if (!run_settings.insert_cursor) reject_failed_rows(false);
}

// After a COMMIT WORK: where a load that continues this one begins.
void note_commit(std::int32_t row) {
  load_progress.last_committed_row = row;
  if (const std::int32_t last = close_piece(load_progress.piece_rows); last > 0) {
    load_progress.resume_row = last + 1;
  }
  note_rows_committed(row, load_progress.resume_row);
  note_summary_commit_point();
}

void run_commit_point(const RowLoop& loop) {
  const std::int32_t row = load_progress.current_row;
  if (!run_settings.insert_cursor) reject_failed_rows(true);
  if (database_logged) {
    REPORT_COMMIT_POINT(loop.line, "Committing after row %i of %i.", row, dbf_table.record_count);
    if (run_settings.insert_cursor) {
      send_or_fail(sql_flush_cursor, "icursor");
      send_or_fail(sql_close_cursor, "icursor");
    }
    hold_stop_signals();
    commit_work();
    note_commit(row);
    release_stop_signals();
    begin_work();
    if (run_settings.insert_cursor) send_or_fail(sql_open_cursor, "icursor");
    lock_table(loop.lock_statement);
    return;
  }
  if (run_settings.insert_cursor) send_or_fail(sql_flush_cursor, "icursor");
  REPORT_COMMIT_POINT(loop.line, "Inserted row %i of %i.", row, dbf_table.record_count);
  note_summary_commit_point();
}

void bind_and_insert_row(RowLoop& loop) {
  bind_row_number(loop);
  bind_geometry(loop);
  std::int32_t position = 1;
  for (std::int32_t field = 0; field < dbf_table.field_count && !load_progress.row_rejected;
       ++field) {
    bind_attribute(loop, field, position);
    position += dbf_table.flen[field];
  }
  if (!load_progress.row_rejected) insert_row();
  ++load_progress.rows_processed;
}

// A record that the dBASE table marks as deleted is no row of the data set,
// as other readers of the format take it: its shape is passed over and its
// row number stays unused. It counts toward the commit interval, so that
// the commit points fall on the same rows whatever is deleted.
void skip_deleted_row(ShpReader& shp) {
  // The content starts after the length word, so the length is read before
  // the position is taken: the two operands of a sum are unsequenced.
  const std::int32_t content_size = read_content_size(shp);
  seek_shp(shp, shp.position + content_size);
  ++load_progress.rows_skipped;
}

void load_row(RowLoop& loop) {
  load_progress.row_rejected = false;
  check_record_number(loop.shp);
  read_row_bytes(dbf_file, loop.buffers.dbf_record,
                 static_cast<std::size_t>(dbf_table.record_length));
  if (loop.buffers.dbf_record[0] == kDeletedRecordFlag) {
    skip_deleted_row(loop.shp);
  } else {
    bind_and_insert_row(loop);
  }
  if (++loop.rows_since_commit == run_settings.commit_interval) {
    run_commit_point(loop);
    loop.rows_since_commit = 0;
  }
  advance_progress_line(loop.line, load_progress);
}

}  // namespace

void report_record_count_mismatch() {
  const std::int64_t indexed =
      (measure_file_size(shx_file) - kShapeHeaderLength) / kIndexEntryLength;
  if (indexed == dbf_table.record_count) return;
  REPORT_PROGRESS("Record counts differ: %s holds %lld record(s), %s holds %d.",
                  shx_file.name.c_str(), static_cast<long long>(indexed), dbf_file.name.c_str(),
                  dbf_table.record_count);
}

bool begin_row_in_range() {
  const std::int32_t records = dbf_table.record_count;
  const std::int32_t begin = run_settings.begin_row_given ? run_settings.begin_row : 1;
  if (begin <= records || (records == 0 && !run_settings.begin_row_given)) return true;
  report_console("Specified begin row %d greater than number of records %d.", begin, records);
  return false;
}

void load_rows(LoadBuffers& buffers, const CodePage& code_page, double false_m) {
  const std::int32_t record_count = dbf_table.record_count;
  const std::int32_t end = !run_settings.end_row_given || run_settings.end_row > record_count
                               ? record_count
                               : run_settings.end_row;
  const std::int32_t begin = run_settings.begin_row_given ? run_settings.begin_row : 1;
  RowLoop loop{.shp = {.file = shp_file},
               .buffers = buffers,
               .code_page = code_page.iconv_name,
               .false_m = false_m,
               .begin = begin,
               .lock_statement = {},
               .line = {}};
  // Only a data set without records has an empty range here.
  const bool any_rows = begin <= end;
  if (any_rows) position_files(loop.shp, begin);

  load_progress.rows_rejected = 0;
  load_progress.rows_processed = 0;
  load_progress.resume_row = begin;
  close_piece(load_progress.piece_rows);
  load_progress.rows_skipped = 0;
  if (database_logged) {
    begin_work();
    REPORT_PROGRESS("Beginning transaction.");
  }
  if (run_settings.insert_cursor) {
    sql_declare_cursor("icursor", "istmt");
    if (sqlcode() < 0) fail_on_sql_error();
    send_or_fail(sql_open_cursor, "icursor");
  }
  compose_lock_table(loop.lock_statement);
  lock_table(loop.lock_statement);
  loop.base_row_id = find_base_row_id();
  note_row_ids(begin, loop.base_row_id + 1);
  if (std::int64_t{loop.base_row_id} + (end - begin + 1) > INT32_MAX) {
    report_fatal("Row numbers of table %s would pass %d.", run_settings.tabname.c_str(), INT32_MAX);
  }

  // The test sits at the bottom because end may be the largest int32.
  loop.line = start_progress_line(begin, end);
  if (any_rows) {
    for (load_progress.current_row = begin;; ++load_progress.current_row) {
      load_row(loop);
      if (load_progress.current_row == end) break;
    }
  }

  if (run_settings.insert_cursor) {
    send_or_fail(sql_flush_cursor, "icursor");
    send_or_fail(sql_close_cursor, "icursor");
  } else {
    reject_failed_rows(true);
  }
  end_progress_line(loop.line, load_progress);
  if (database_logged) {
    REPORT_PROGRESS("Committing work.");
    hold_stop_signals();
    commit_work();
    if (any_rows) load_progress.last_committed_row = end;
    note_rows_all_in();
    note_summary_commit_point();
    release_stop_signals();
  }
  const std::int32_t rows_inserted = load_progress.rows_processed - load_progress.rows_rejected;
  REPORT_PROGRESS("Inserted %i row(s).", rows_inserted);
  REPORT_PROGRESS("Rejected %i row(s).", load_progress.rows_rejected);
  if (load_progress.rows_skipped > 0)
    REPORT_PROGRESS("Skipped %d deleted record(s).", load_progress.rows_skipped);
  if (const std::int64_t kept = sql_client_texts_kept(); kept > 0)
    REPORT_PROGRESS(
        "Kept %lld text(s) with bytes that %s has no character for, each such byte as "
        "the character of its number.",
        static_cast<long long>(kept), sql_client_code_page());
}
