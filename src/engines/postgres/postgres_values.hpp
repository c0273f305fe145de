// Values between the runtime's descriptor items and host variables and
// libpq: the text form the server converts and checks, the geometry payload
// decoded to EWKB, and result values into host variables.
#pragma once

#include <libpq-fe.h>

#include <string>
#include <vector>

#include "geometry/geometry_payload.hpp"
#include "sqlclient/host_values.hpp"

namespace postgres {

struct PgSession;

// The text form of a non-NULL item that is not a var_buffer: numbers in
// decimal, dates as ISO text, booleans as t or f, texts as they are.
std::string pg_item_text(const DescriptorItem& item);

// Decodes a var_buffer item's geometry payload into `ewkb`. Returns false
// after raising SQLCODE -937 when the payload does not decode.
bool pg_item_geometry(PgSession& session, const DescriptorItem& item,
                      std::vector<unsigned char>* ewkb, GeometryInfo* info);

// The parameters of one execution: texts for the server to convert, the
// geometry and other binary values in binary.
struct PgParams {
  std::vector<std::string> storage;  // the bytes each value points to
  std::vector<const char*> values;   // nullptr for NULL
  std::vector<int> lengths;
  std::vector<int> formats;   // 0 text, 1 binary
  GeometryInfo geometry;      // the last geometry encoded (is_null when none)
  bool has_geometry = false;  // a non-null geometry was encoded
};

// Builds the parameters for `count` items; `types` are the parameter types
// the server described, `columns` the columns the items set, when known.
// Returns false after raising an error.
bool pg_make_params(PgSession& session, const DescriptorItem* items, int count,
                    const std::vector<Oid>& types, PgParams* params,
                    const std::vector<std::string>& columns = {});

// Stores row 0 of a result into the outputs. Returns false after raising an
// error (a value that does not fit its host form).
bool pg_store_outputs(const PGresult* result, HostVariable* outputs, int output_count);

}  // namespace postgres
