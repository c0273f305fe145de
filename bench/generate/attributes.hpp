// The dBASE table shared by all data sets: eight fields covering every type,
// each left blank in a few percent of the records.
#pragma once

#include "dbf_writer.hpp"
#include "random_source.hpp"

inline constexpr DbfField attribute_fields[] = {
    // name       type width decimals
    {"NAME", 'C', 24, 0},   {"KIND", 'C', 10, 0},    {"CODE", 'N', 9, 0},   {"AMOUNT", 'N', 12, 3},
    {"RATIO", 'F', 19, 11}, {"SURVEYED", 'D', 8, 0}, {"ACTIVE", 'L', 1, 0}, {"RANK", 'N', 4, 0},
};

// Fills the writer's row with the attributes of one record.
void compose_attributes(DbfWriter& writer, RandomSource& source, std::int64_t record);
