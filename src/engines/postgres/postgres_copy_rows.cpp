/*
 * Turns host values into the rows of a binary COPY stream, and supplies the stream's header and
 * its COPY statement. A row is a field count followed by one length-prefixed field per column, in
 * the statement's column order. Geometry and bytea buffers go in as bytes, a host type that
 * matches its column is written directly, and what remains is parsed from text by the column's
 * type or refused. A value is built in the encoder's buffer and joins the row only once it has
 * converted.
 */
#include "engines/postgres/postgres_copy_rows.hpp"

#include <algorithm>
#include <cstring>

#include "base/datetime.hpp"
#include "engines/postgres/postgres_encoding.hpp"
#include "engines/postgres/postgres_session.hpp"
#include "engines/postgres/postgres_statement.hpp"
#include "engines/postgres/postgres_text_input.hpp"
#include "engines/postgres/postgres_values.hpp"
#include "sqlclient/dbk_var.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace postgres {

namespace {

constexpr char kCopySignature[] = "PGCOPY\n\377\r\n";  // with its zero byte: 11 bytes
// PostgreSQL counts a date from 2000-01-01, the host values from 1970-01-01: 2000-01-02 is day
// 10958 here and goes out as 1.
constexpr std::int32_t kDaysFrom1970To2000 = 10957;

// Writes the low `bytes` bytes of the value, highest first. Sign-extended negatives keep their
// two's complement form: -2 in two bytes is FF FE.
void put_big_endian(std::string* out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The length leaves out its own four bytes. An empty value gets length 0, which keeps it apart
// from a null.
void put_field(std::string* row, const std::string& bytes) {
  put_big_endian(row, bytes.size(), 4);
  row->append(bytes);
}

template <typename T>
std::uint64_t bits_of(T value) {
  // A four-byte float fills only part of the zeroed word; on a little-endian host that is the low
  // half, which put_big_endian then writes: 1.0f gives 3F 80 00 00.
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
  // The argument sets the type to read and the starting value. The smaller size bounds the copy,
  // so a short buffer leaves the remaining bytes as they started.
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

// A value of item `i` that does not convert: the row's error names it.
bool refused_at(int i) {
  diag_set_parameter(i + 1);
  return false;
}

}  // namespace

bool pg_encode_copy_row(PgSession& session, const PgPrepared& statement,
                        const DescriptorItem* items, int count, PgRowEncoder* encoder,
                        std::string* row, GeometryInfo* geometry, bool* has_geometry) {
  std::string& bytes = encoder->value;
  std::vector<unsigned char>& ewkb = encoder->ewkb;
  std::string& text = encoder->text;
  *has_geometry = false;
  put_big_endian(row, static_cast<std::uint64_t>(count), 2);
  for (int i = 0; i < count; ++i) {
    const DescriptorItem& item = items[i];
    const PgColumnType type = statement.column_types[static_cast<std::size_t>(i)];
    if (item.indicator < 0) {
      // A length of -1 marks a null, and no bytes follow it.
      put_big_endian(row, 0xFFFFFFFFu, 4);
      continue;
    }
    bytes.clear();
    // A geometry_oid of 0 means that no geometry type was found; without the first test a column
    // type of 0 would count as geometry.
    const bool is_geometry = session.geometry_oid != 0 && type.oid == session.geometry_oid;
    if (is_geometry && item.host_type == HostType::var_buffer) {
      if (!pg_item_geometry(session, item, &ewkb, geometry)) return refused_at(i);
      // An item whose indicator is not negative can still decode to a null geometry, so null is
      // tested a second time.
      if (geometry->is_null) {
        put_big_endian(row, 0xFFFFFFFFu, 4);
        continue;
      }
      *has_geometry = true;
      bytes.assign(ewkb.begin(), ewkb.end());
    } else if (type.oid == kPgBytea && item.host_type == HostType::var_buffer) {
      // A missing or empty buffer stays a zero-length value here, not a null.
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
        return refused_at(i);
    } else if (!encode_direct(item, type, &bytes) &&
               !encode_text(pg_item_text(item), type, &bytes)) {
      return refused_at(i);
    }
    put_field(row, bytes);
  }
  return true;
}

// Built on the first call and kept: 11 bytes of signature, 4 of flags and 4 of extension length
// make 19.
const std::string& pg_copy_header() {
  static const std::string header = [] {
    std::string text(kCopySignature, sizeof kCopySignature);  // signature and its zero byte
    put_big_endian(&text, 0, 4);                              // flags
    put_big_endian(&text, 0, 4);                              // header extension length
    return text;
  }();
  return header;
}

// Binary rows carry no column names, so this list must stand in the order in which
// pg_encode_copy_row takes the items.
std::string pg_copy_statement(const PgPrepared& statement) {
  return "COPY " + pg_quoted_name(statement.mapped.table) + " (" +
         pg_column_list(statement.mapped.columns) + ") FROM STDIN (FORMAT binary)";
}

}  // namespace postgres
