// The texts of dBASE number fields, loaded by the binary into both engines:
// each column type takes the texts that the server's input for it takes,
// rounded as its decimal rounds, and refuses the rest with their row. The
// insert cursor has PostgreSQL itself convert the texts that COPY has the
// engine convert; it ends the load at the first refused text, so it loads
// only the texts that convert.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "e2e/load_target.hpp"

namespace {

struct NumberCase {
  char field;          // I integer, D decimal(20,0), S decimal(16,2), F float
  const char* text;    // as the field holds it
  const char* stored;  // the value read back as a double; "NULL"; nullptr: the row is rejected
  const char* on_postgres = nullptr;  // where PostgreSQL stores another value
};

// An integer takes digits only; a decimal rounds to its scale, half away
// from zero, on the digits (a double holds 1.005 as 1.00499...); a float
// takes what the server's float input takes, blanks around it skipped. A
// GeoPackage has no NaN, and its decimal is a double: the largest value of
// N(16,2) is in range there, though its double is 10^16.
const NumberCase kCases[] = {
    {'I', "+5", "5"},          {'I', "-0012", "-12"},
    {'I', "1.5", nullptr},     {'I', "5.", nullptr},
    {'I', "1e5", nullptr},     {'I', "nan", nullptr},
    {'D', "1.5", "2"},         {'D', ".5", "1"},
    {'D', "-.5", "-1"},        {'D', "-2.5", "-3"},
    {'D', "1.4999", "1"},      {'D', "5.", "5"},
    {'D', "1e5", "100000"},    {'D', "1.5e1", "15"},
    {'D', "4e-1", "0"},        {'D', "1e30", nullptr},
    {'D', "inf", nullptr},     {'D', "1,5", nullptr},
    {'D', "0x1F", nullptr},    {'D', "nan", "NULL", "NaN"},
    {'S', "1.005", "1.01"},    {'S', "2.675", "2.68"},
    {'S', "-0.125", "-0.13"},  {'S', "1.5e2", "150"},
    {'S', "1e-3", "0"},        {'S', "1e16", nullptr},
    {'F', "1.5", "1.5"},       {'F', "-1e-320", "-1e-320"},
    {'F', "inf", "inf"},       {'F', "-Infinity", "-inf"},
    {'F', "0x1F", "31"},       {'F', "nan", "NULL", "NaN"},
    {'F', "1e400", nullptr},   {'F', "1e-400", nullptr},
    {'F', "1.0D+02", nullptr}, {'F', "abc", nullptr},
    {'F', "\t1.5\r", "1.5"},   {'S', "9999999999999999", "1e16"},
};

constexpr const char kFields[] = "IDSF";

// One row per case, keyed by its place in kCases, its text in its field,
// the other fields blank; `refused` too or only the cases that convert.
void write_cases(const E2eRun& run, bool refused) {
  TestTable table;
  table.fields = {
      {"K", 'N', 3, 0}, {"I", 'N', 9, 0}, {"D", 'N', 20, 0}, {"S", 'N', 16, 2}, {"F", 'F', 24, 6}};
  for (std::size_t key = 1; key <= std::size(kCases); ++key) {
    const NumberCase& c = kCases[key - 1];
    if (c.stored == nullptr && !refused) continue;
    std::vector<std::string> row = {std::to_string(key), "", "", "", ""};
    row[1 + std::string_view(kFields).find(c.field)] = c.text;
    table.rows.push_back(row);
  }
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(table.rows.size()), table);
}

// The case's field of row `key` as a number's text, "NULL", or "" for no row.
std::string stored(const LoadTarget& target, char field, std::size_t key) {
  const std::string column(1, field);
  const std::string where = " FROM roads WHERE K = " + std::to_string(key);
  const std::string value =
      target.engine == Engine::embedded
          ? target.value("SELECT CASE WHEN " + column +
                         " IS NULL THEN 'NULL' ELSE printf('%.17g', " + column + ") END" + where)
          : target.value("SELECT coalesce(" + column + "::float8::text, 'NULL')" + where);
  return value == "(no row)" ? "" : value;
}

// Equal as doubles (NaN equal to NaN), or as the same word.
bool same_value(const std::string& got, const std::string& expected) {
  if (got == expected) return true;
  if (got.empty() || got == "NULL" || expected == "NULL") return false;
  const double a = std::strtod(got.c_str(), nullptr);
  const double b = std::strtod(expected.c_str(), nullptr);
  return a == b || (std::isnan(a) && std::isnan(b));
}

class NumberTexts : public testing::TestWithParam<Engine> {};

TEST_P(NumberTexts, EachColumnTakesWhatItsTypeHolds) {
  SKIP_OPTED_OUT_ENGINE(GetParam());
  E2eRun run;
  const LoadTarget target = load_target(run, GetParam());
  ASSERT_FALSE(target.arguments.empty());
  std::size_t rejected = 0;
  for (const NumberCase& c : kCases) rejected += c.stored == nullptr;
  const std::string counts = "\nInserted " + std::to_string(std::size(kCases) - rejected) +
                             " row(s).\n\nRejected " + std::to_string(rejected) + " row(s).\n";
  for (const bool cursor : {false, true}) {
    SCOPED_TRACE(cursor ? "-ic" : "create");
    write_cases(run, !cursor);
    const CommandResult result =
        cursor ? load(run, target, "init", {"-ic"}) : load(run, target, "create");
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    if (!cursor) {
      EXPECT_NE(result.out.find(counts), std::string::npos) << result.out;
    }
    for (std::size_t key = 1; key <= std::size(kCases); ++key) {
      const NumberCase& c = kCases[key - 1];
      SCOPED_TRACE(std::string(1, c.field) + " '" + c.text + "'");
      const char* expected =
          GetParam() == Engine::postgres && c.on_postgres != nullptr ? c.on_postgres : c.stored;
      const std::string got = stored(target, c.field, key);
      EXPECT_TRUE(same_value(got, expected == nullptr ? "" : expected)) << got;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, NumberTexts, testing::Values(Engine::embedded, Engine::postgres),
                         [](const testing::TestParamInfo<Engine>& info) {
                           return info.param == Engine::embedded ? "gpkg" : "pg";
                         });

}  // namespace
