/*
 * Converts values in both directions between descriptor items or host variables and libpq. On the
 * way in, pg_make_params turns each item into a text or binary parameter, sending geometry
 * payloads through pg_item_geometry and the remaining scalars through pg_item_text. On the way
 * out, pg_store_outputs takes the first row of a result and delivers it column by column through
 * store_value. Both directions stop at the first value that fails. The session supplies the
 * geometry type's OID and keeps the decoder's scratch memory from one call to the next.
 */
#include "engines/postgres/postgres_values.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/datetime.hpp"
#include "engines/postgres/postgres_encoding.hpp"
#include "engines/postgres/postgres_session.hpp"
#include "engines/postgres/postgres_text_input.hpp"
#include "sqlclient/dbk_var.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/host_output.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace postgres {

namespace {

template <typename T>
T raw_value(const DescriptorItem& item) {
  // Copying avoids any alignment demand on the item's bytes. Data shorter than T leaves the other
  // bytes zero, and longer data is cut to T's size.
  T value{};
  std::memcpy(&value, item.data.data(), std::min(sizeof value, item.data.size()));
  return value;
}

// Dates and booleans come as the server's text (yyyy-mm-dd, t or f); every
// other host form takes the text as the runtime delivers text.
bool store_value(const PGresult* result, int column, HostVariable* out) {
  const char* text = PQgetvalue(result, 0, column);
  if (out->type == HostType::boolean) {
    return deliver_integer(out, text[0] == 't' ? 1 : 0);
  }
  if (out->type == HostType::date) {
    std::int32_t days = 0;
    // pg_input_date raises the error itself, so returning false is enough; indicator and value are
    // then left as they were.
    if (!pg_input_date(text, &days)) return false;
    if (out->indicator != nullptr) *out->indicator = 0;
    static_cast<DateValue*>(out->data)->days = days;
    return true;
  }
  return deliver_bytes(out, text, static_cast<std::size_t>(PQgetlength(result, 0, column)));
}

}  // namespace

std::string pg_item_text(const DescriptorItem& item) {
  char text[64];
  switch (item.host_type) {
    case HostType::int16:
      return std::to_string(raw_value<std::int16_t>(item));
    case HostType::int32:
      return std::to_string(raw_value<std::int32_t>(item));
    case HostType::float64:
      // 17 significant digits are enough for a double to read back as the same value; 0.1 is sent
      // as 0.10000000000000001.
      std::snprintf(text, sizeof text, "%.17g", raw_value<double>(item));
      return text;
    case HostType::date:
      dbk_date_to_iso_text(raw_value<DateValue>(item), text, sizeof text);
      return text;
    case HostType::boolean:
      return raw_value<unsigned char>(item) != 0 ? "t" : "f";
    case HostType::text:
    case HostType::var_buffer:
      break;
  }
  return item.data;
}

bool pg_item_geometry(PgSession& session, const DescriptorItem& item,
                      std::vector<unsigned char>* ewkb, GeometryInfo* info) {
  // Made on first use, so a session that handles no geometry never allocates it.
  if (session.scratch == nullptr) session.scratch = make_geometry_scratch();
  const DbkVar* var = item.var;
  std::string error;
  // The decoder runs only when there is a payload of non-negative length. Otherwise error stays
  // empty, and the fallback wording below is used.
  if (var == nullptr || var->data == nullptr || var->length < 0 ||
      !decode_geometry_payload(var->data, static_cast<std::size_t>(var->length),
                               GeometryEncoding::ewkb, session.scratch, ewkb, info, &error)) {
    diag_raise(kSqlBadGeometry, kSqlStateBadGeometry, "%s",
               error.empty() ? "no geometry payload" : error.c_str());
    return false;
  }
  return true;
}

bool pg_make_params(PgSession& session, const DescriptorItem* items, int count,
                    const std::vector<Oid>& types, PgParams* params,
                    const std::vector<std::string>& columns) {
  // The storage gets its full size before the loop because values will point into its strings;
  // growing it later could move them. NULL is the starting state of each parameter, so skipping an
  // item is enough to send NULL.
  params->storage.assign(static_cast<std::size_t>(count), std::string());
  params->values.assign(static_cast<std::size_t>(count), nullptr);
  params->lengths.assign(static_cast<std::size_t>(count), 0);
  params->formats.assign(static_cast<std::size_t>(count), 0);
  params->has_geometry = false;
  std::vector<unsigned char> ewkb;
  for (int i = 0; i < count; ++i) {
    const DescriptorItem& item = items[i];
    std::string& bytes = params->storage[static_cast<std::size_t>(i)];
    if (item.indicator < 0) continue;
    if (item.host_type == HostType::var_buffer) {
      // The list of types may be shorter than the items; an item beyond its end is sent as plain
      // bytes.
      const bool geometry = i < static_cast<int>(types.size()) &&
                            types[static_cast<std::size_t>(i)] == session.geometry_oid &&
                            session.geometry_oid != 0;
      if (geometry) {
        if (!pg_item_geometry(session, item, &ewkb, &params->geometry)) return false;
        if (params->geometry.is_null) continue;  // a null shape is SQL NULL
        params->has_geometry = true;
        bytes.assign(ewkb.begin(), ewkb.end());
      } else if (item.var != nullptr && item.var->data != nullptr) {
        // With a null var or null data this branch is skipped, and the parameter is an empty
        // binary value, not NULL.
        bytes.assign(reinterpret_cast<const char*>(item.var->data),
                     static_cast<std::size_t>(std::max(item.var->length, 0)));
      }
      params->formats[static_cast<std::size_t>(i)] = 1;
    } else if (item.host_type == HostType::text) {
      const auto at = static_cast<std::size_t>(i);
      if (!pg_session_text(item, i + 1, at < columns.size() ? columns[at].c_str() : "", false,
                           &bytes))
        return false;
    } else {
      bytes = pg_item_text(item);
    }
    // Taken only once the string is complete, since filling it can reallocate. The pointer holds
    // as long as params->storage is not changed.
    params->values[static_cast<std::size_t>(i)] = bytes.data();
    params->lengths[static_cast<std::size_t>(i)] = static_cast<int>(bytes.size());
  }
  return true;
}

bool pg_store_outputs(const PGresult* result, HostVariable* outputs, int output_count) {
  const int columns = PQnfields(result);
  // Surplus outputs or columns are ignored, and outputs without a column keep their old contents.
  // The result must have a row 0.
  for (int i = 0; i < output_count && i < columns; ++i) {
    HostVariable* out = &outputs[i];
    const bool stored =
        PQgetisnull(result, 0, i) != 0 ? deliver_null(out) : store_value(result, i, out);
    if (!stored) return false;
  }
  return true;
}

}  // namespace postgres
