/*
 * Turns a column's type OID and modifier into a parameter description: a table gives the SqlType,
 * then a switch sets the length, or for numeric the precision and scale.
 */
#include "engines/postgres/postgres_types.hpp"

namespace postgres {

namespace {

// OID and the SqlType that DESCRIBE INPUT reports for it.
struct TypeRow {
  Oid oid;
  SqlType type;
};

constexpr TypeRow kTypes[] = {
    {kPgBool, SqlType::boolean},    {kPgBytea, SqlType::blob},     {kPgInt8, SqlType::bigint},
    {kPgInt2, SqlType::smallint},   {kPgInt4, SqlType::integer},   {kPgText, SqlType::varchar},
    {kPgFloat4, SqlType::float64},  {kPgFloat8, SqlType::float64}, {kPgBpchar, SqlType::character},
    {kPgVarchar, SqlType::varchar}, {kPgDate, SqlType::date},      {kPgNumeric, SqlType::decimal},
};

// A typmod carries a 4-byte header allowance (VARHDRSZ).
constexpr int kTypmodHeader = 4;

}  // namespace

ParamDescription pg_describe_type(const PgColumnType& type, Oid geometry_oid) {
  ParamDescription description;
  // An OID of 0 means that no geometry type is known, so it must not match a column whose own OID
  // is still 0.
  if (geometry_oid != 0 && type.oid == geometry_oid) {
    description.type = SqlType::geometry;
    return description;
  }
  // An OID that is not in the table leaves the description's default type in place.
  for (const TypeRow& row : kTypes) {
    if (row.oid == type.oid) description.type = row.type;
  }
  switch (type.oid) {
    case kPgInt2:
      description.length = 2;
      break;
    case kPgInt4:
    case kPgDate:
    case kPgFloat4:
      description.length = 4;
      break;
    case kPgInt8:
    case kPgFloat8:
      description.length = 8;
      break;
    case kPgBool:
      description.length = 1;
      break;
    case kPgBpchar:
    case kPgVarchar:
      // A varchar(20) has typmod 24, which gives 20; without a modifier (-1) the length is 0.
      description.length = type.typmod >= kTypmodHeader ? type.typmod - kTypmodHeader : 0;
      break;
    case kPgNumeric:
      if (type.typmod >= kTypmodHeader) {
        // For numeric(10,2) the typmod is 655366; less the header it is 655362, whose high half is
        // 10 and low half 2.
        const int packed = type.typmod - kTypmodHeader;
        description.precision = static_cast<std::int16_t>((packed >> 16) & 0xFFFF);
        description.scale = static_cast<std::int16_t>(packed & 0xFFFF);
      }
      break;
    default:
      break;
  }
  return description;
}

}  // namespace postgres
