// PostgreSQL column types as the engine knows them: the built-in type OIDs it
// encodes in binary, and what DESCRIBE INPUT reports for each.
#pragma once

#include <libpq-fe.h>

#include "sqlclient/host_values.hpp"

namespace postgres {

inline constexpr Oid kPgBool = 16;
inline constexpr Oid kPgBytea = 17;
inline constexpr Oid kPgInt8 = 20;
inline constexpr Oid kPgInt2 = 21;
inline constexpr Oid kPgInt4 = 23;
inline constexpr Oid kPgText = 25;
inline constexpr Oid kPgFloat4 = 700;
inline constexpr Oid kPgFloat8 = 701;
inline constexpr Oid kPgBpchar = 1042;
inline constexpr Oid kPgVarchar = 1043;
inline constexpr Oid kPgDate = 1082;
inline constexpr Oid kPgNumeric = 1700;

// A column's type and type modifier (-1 when none), as pg_attribute holds them.
struct PgColumnType {
  Oid oid = 0;
  int typmod = -1;
};

// The description of a parameter of this type; `geometry_oid` is PostGIS's.
ParamDescription pg_describe_type(const PgColumnType& type, Oid geometry_oid);

}  // namespace postgres
