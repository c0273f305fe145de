// The insert cursor on PostgreSQL: PUT streams each row into
// COPY t (columns) FROM STDIN (FORMAT binary), FLUSH ends the stream and
// reports its outcome, the next PUT opens the next stream. A binary value
// must match its column's type exactly, so every value is converted here, by
// the column's type, before it enters the stream: one that does not convert
// is refused at its own PUT and the stream stays intact.
#include <algorithm>
#include <cstring>

#include "base/datetime.hpp"
#include "sqlclient/dbk_var.hpp"
#include "sqlclient/diagnostics.hpp"
#include "engines/postgres/postgres_encoding.hpp"
#include "engines/postgres/postgres_errors.hpp"
#include "engines/postgres/postgres_session.hpp"
#include "engines/postgres/postgres_statement.hpp"
#include "engines/postgres/postgres_text_input.hpp"
#include "engines/postgres/postgres_trace.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace {

constexpr char kCopyHeader[] = "PGCOPY\n\377\r\n";  // with its zero byte: 11 bytes
constexpr std::int32_t kDaysFrom1970To2000 = 10957;

void put_big_endian(std::string* out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void put_field(std::string* row, const std::string& bytes) {
  put_big_endian(row, bytes.size(), 4);
  row->append(bytes);
}

template <typename T>
std::uint64_t bits_of(T value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}

bool no_binary_form(Oid oid) {
  diag_raise(kSqlConversion, "0A000", "a column of type oid %u cannot be loaded through COPY", oid);
  return false;
}

// The binary form of a value given as text, by the column's type.
bool encode_text(const std::string& text, const PgColumnType& type, std::string* out) {
  std::int64_t integer = 0;
  double number = 0;
  bool truth = false;
  std::int32_t days = 0;
  switch (type.oid) {
    case kPgInt2:
    case kPgInt4:
    case kPgInt8: {
      const int bits = type.oid == kPgInt2 ? 16 : type.oid == kPgInt4 ? 32 : 64;
      if (!pg_input_integer(text, bits, &integer)) return false;
      put_big_endian(out, static_cast<std::uint64_t>(integer), bits / 8);
      return true;
    }
    case kPgFloat4:
      if (!pg_input_float(text, 32, &number)) return false;
      put_big_endian(out, bits_of(static_cast<float>(number)), 4);
      return true;
    case kPgFloat8:
      if (!pg_input_float(text, 64, &number)) return false;
      put_big_endian(out, bits_of(number), 8);
      return true;
    case kPgNumeric:
      return pg_input_numeric(text, type.typmod, out);
    case kPgBool:
      if (!pg_input_boolean(text, &truth)) return false;
      out->push_back(truth ? 1 : 0);
      return true;
    case kPgDate:
      if (!pg_input_date(text, &days)) return false;
      put_big_endian(out, static_cast<std::uint32_t>(days - kDaysFrom1970To2000), 4);
      return true;
    case kPgBpchar:
    case kPgVarchar:
    case kPgText:
      *out = text;
      return pg_input_text(out, type.typmod,
                           type.oid == kPgBpchar ? "character" : "character varying");
    default:
      return no_binary_form(type.oid);
  }
}

// The host forms that their column takes as they are, without a text form
// in between. Returns false for every other pairing.
bool encode_direct(const DescriptorItem& item, const PgColumnType& type, std::string* out) {
  const auto raw = [&](auto value) {
    std::memcpy(&value, item.data.data(), std::min(sizeof value, item.data.size()));
    return value;
  };
  if (item.host_type == HostType::int32 && type.oid == kPgInt4) {
    put_big_endian(out, static_cast<std::uint32_t>(raw(std::int32_t{0})), 4);
  } else if (item.host_type == HostType::float64 && type.oid == kPgFloat8) {
    put_big_endian(out, bits_of(raw(0.0)), 8);
  } else if (item.host_type == HostType::date && type.oid == kPgDate) {
    put_big_endian(out, static_cast<std::uint32_t>(raw(DateValue{}).days - kDaysFrom1970To2000), 4);
  } else if (item.host_type == HostType::boolean && type.oid == kPgBool) {
    out->push_back(raw(static_cast<unsigned char>(0)) != 0 ? 1 : 0);
  } else {
    return false;
  }
  return true;
}

bool encode_row(const DescriptorItem* items, int count, EngineCursor* cursor,
                GeometryInfo* geometry, bool* has_geometry) {
  const EngineStatement& statement = *cursor->statement;
  std::string* row = &cursor->row;
  std::string& bytes = cursor->value;
  std::vector<unsigned char>& ewkb = cursor->ewkb;
  std::string& text = cursor->text;
  row->clear();
  *has_geometry = false;
  put_big_endian(row, static_cast<std::uint64_t>(count), 2);
  for (int i = 0; i < count; ++i) {
    const DescriptorItem& item = items[i];
    const PgColumnType type = statement.column_types[static_cast<std::size_t>(i)];
    if (item.indicator < 0) {
      put_big_endian(row, 0xFFFFFFFFu, 4);
      continue;
    }
    bytes.clear();
    const bool is_geometry = pg_session.geometry_oid != 0 && type.oid == pg_session.geometry_oid;
    if (is_geometry && item.host_type == HostType::var_buffer) {
      if (!pg_item_geometry(item, &ewkb, geometry)) return false;
      if (geometry->is_null) {
        put_big_endian(row, 0xFFFFFFFFu, 4);
        continue;
      }
      *has_geometry = true;
      bytes.assign(ewkb.begin(), ewkb.end());
    } else if (type.oid == kPgBytea && item.host_type == HostType::var_buffer) {
      if (item.var != nullptr && item.var->data != nullptr && item.var->length > 0) {
        bytes.assign(reinterpret_cast<const char*>(item.var->data),
                     static_cast<std::size_t>(item.var->length));
      }
    } else if (is_geometry || item.host_type == HostType::var_buffer) {
      return no_binary_form(type.oid);
    } else if (item.host_type == HostType::text) {
      if (!pg_session_text(item, i + 1,
                           statement.mapped.columns[static_cast<std::size_t>(i)].c_str(), true,
                           &text) ||
          !encode_text(text, type, &bytes))
        return false;
    } else if (!encode_direct(item, type, &bytes) &&
               !encode_text(pg_item_text(item), type, &bytes)) {
      return false;
    }
    put_field(row, bytes);
  }
  return true;
}

bool open_stream(EngineCursor* cursor) {
  const PgStatement& mapped = cursor->statement->mapped;
  const std::string text = "COPY " + pg_quoted_name(mapped.table) + " (" +
                           pg_column_list(mapped.columns) + ") FROM STDIN (FORMAT binary);";
  if (!pg_set_stream_encoding(true)) return false;
  PGresult* result = pg_exec(text, PGRES_COPY_IN);
  if (result == nullptr) return false;
  PQclear(result);
  std::string header(kCopyHeader, sizeof kCopyHeader);  // signature and its zero byte
  put_big_endian(&header, 0, 4);                        // flags
  put_big_endian(&header, 0, 4);                        // header extension length
  if (PQputCopyData(pg_session.conn, header.data(), static_cast<int>(header.size())) != 1) {
    pg_raise_result_error(pg_session.conn, nullptr);
    return false;
  }
  pg_session.copying = cursor;
  cursor->rows_in_stream = 0;
  return true;
}

}  // namespace

bool pg_end_copy_stream(bool abandon) {
  EngineCursor* cursor = pg_session.copying;
  if (cursor == nullptr) return true;
  pg_session.copying = nullptr;
  PGconn* conn = pg_session.conn;
  const char trailer[2] = {'\xFF', '\xFF'};
  pg_trace("end of COPY stream after %ld row(s)%s", cursor->rows_in_stream,
           abandon ? ", abandoned" : "");
  const bool ended = (abandon || PQputCopyData(conn, trailer, 2) == 1) &&
                     PQputCopyEnd(conn, abandon ? "abandoned by ROLLBACK WORK" : nullptr) == 1;
  bool raised = false;
  if (!ended) {
    pg_raise_result_error(conn, nullptr);
    raised = true;
  }
  while (PGresult* result = PQgetResult(conn)) {
    if (PQresultStatus(result) != PGRES_COMMAND_OK && !abandon && !raised) {
      pg_raise_result_error(conn, result);
      raised = true;
    }
    PQclear(result);
  }
  // After an abandoned or failed stream the transaction's end undoes the
  // switch; a SET would only fail in the aborted transaction.
  if (!abandon && !raised && !pg_set_stream_encoding(false)) raised = true;
  return !raised;
}

EngineCursor* pg_open_cursor(EngineStatement* statement) {
  if (statement->mapped.form != PgForm::insert ||
      statement->column_types.size() != statement->mapped.columns.size()) {
    diag_raise(kSqlInvalidState, "24000", "an insert cursor needs a prepared INSERT");
    return nullptr;
  }
  auto* cursor = new EngineCursor;
  cursor->statement = statement;
  return cursor;
}

void pg_put(EngineCursor* cursor, const DescriptorItem* values, int count) {
  if (count != static_cast<int>(cursor->statement->column_types.size())) {
    diag_raise(kSqlBadItem, "07009", "the row has %d values for %zu columns", count,
               cursor->statement->column_types.size());
    return;
  }
  GeometryInfo geometry;
  bool has_geometry = false;
  if (!encode_row(values, count, cursor, &geometry, &has_geometry)) return;
  const std::string& row = cursor->row;
  if (pg_session.spatial.pending && has_geometry &&
      pg_session.spatial.table == cursor->statement->mapped.table) {
    // The column's dimensions change only between streams.
    if (!pg_end_copy_stream(false) || !pg_settle_spatial_column(geometry)) return;
  }
  if (pg_session.copying != cursor) {
    if (!pg_end_copy_stream(false) || !open_stream(cursor)) return;
  }
  if (pg_trace_values()) pg_trace("  COPY row of %zu bytes", row.size());
  if (PQputCopyData(pg_session.conn, row.data(), static_cast<int>(row.size())) != 1) {
    pg_raise_result_error(pg_session.conn, nullptr);
    return;
  }
  ++cursor->rows_in_stream;
}

void pg_flush(EngineCursor* cursor) {
  if (pg_session.copying == cursor) pg_end_copy_stream(false);
}

void pg_close_cursor(EngineCursor* cursor) {
  pg_flush(cursor);
  delete cursor;
}
