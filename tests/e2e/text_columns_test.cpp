// dBASE text fields loaded by the binary into both engines: each value is
// the text without the blanks that padded it to its field, the same bytes
// on either engine, and a PostgreSQL column is varchar(n). A table made
// with character(n) columns still takes an append.
#include <gtest/gtest.h>

#include "e2e/load_target.hpp"
#include "support/pg_cluster.hpp"

namespace {

struct TextCase {
  const char* name;
  const char* field;   // the field's text, which the writer pads to kWidth
  const char* stored;  // UTF-8 as either engine stores it; nullptr: NULL
};

constexpr int kWidth = 12;

// The data set carries no code page: the loader judges UTF-8 from texts
// that are all valid UTF-8, multibyte ones among them.
const TextCase kCases[] = {
    {"padded", "Preto", "Preto"},
    {"leading_and_inner_blanks_kept", "  a  b", "  a  b"},
    {"fills_the_field", "abcdefghijkl", "abcdefghijkl"},
    {"multibyte_padded", "São Paulo", "São Paulo"},
    {"multibyte_fills_the_field", "日本語の", "日本語の"},
    {"empty", "", nullptr},
    {"all_blanks", "    ", nullptr},
};

void write_cases(const E2eRun& run) {
  TestTable table;
  table.fields = {{"K", 'N', 3, 0}, {"NAME", 'C', kWidth, 0}};
  for (std::size_t key = 1; key <= std::size(kCases); ++key) {
    table.rows.push_back({std::to_string(key), kCases[key - 1].field});
  }
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(table.rows.size()), table);
}

// NAME of row `key` as upper-case hex of its UTF-8 bytes, or "NULL".
std::string stored_hex(const LoadTarget& target, std::size_t key) {
  const std::string where = " FROM roads WHERE k = " + std::to_string(key);
  return target.value(target.engine == Engine::embedded
                          ? "SELECT iif(name IS NULL, 'NULL', hex(name))" + where
                          : "SELECT coalesce(upper(encode(convert_to(name, 'UTF8'), 'hex')), "
                            "'NULL')" +
                                where);
}

std::string hex_of(const char* text) {
  if (text == nullptr) return "NULL";
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char* at = text; *at != '\0'; ++at) {
    const auto byte = static_cast<unsigned char>(*at);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

void expect_cases_stored(const LoadTarget& target) {
  for (std::size_t key = 1; key <= std::size(kCases); ++key) {
    SCOPED_TRACE(kCases[key - 1].name);
    EXPECT_EQ(stored_hex(target, key), hex_of(kCases[key - 1].stored));
  }
}

class TextColumns : public testing::TestWithParam<Engine> {};

TEST_P(TextColumns, HoldTheTextsWithoutTheirPadding) {
  SKIP_OPTED_OUT_ENGINE(GetParam());
  E2eRun run;
  const LoadTarget target = load_target(run, GetParam());
  ASSERT_FALSE(target.arguments.empty());
  write_cases(run);
  for (const char* mode : {"create", "init"}) {
    SCOPED_TRACE(mode);
    // init loads through the insert cursor, whose texts take another path.
    const CommandResult result =
        std::string(mode) == "create" ? load(run, target, mode) : load(run, target, mode, {"-ic"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    expect_cases_stored(target);
  }
  if (GetParam() == Engine::postgres) {
    EXPECT_EQ(target.value("SELECT data_type || '(' || character_maximum_length || ')' FROM "
                           "information_schema.columns WHERE table_name = 'roads' AND "
                           "column_name = 'name'"),
              "character varying(" + std::to_string(kWidth) + ")");
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, TextColumns, testing::Values(Engine::embedded, Engine::postgres),
                         [](const testing::TestParamInfo<Engine>& info) {
                           return info.param == Engine::embedded ? "gpkg" : "pg";
                         });

// A table whose text column is character(n), as loads made it before their
// columns were varchar(n), takes an append on either insert path.
TEST(TextColumnsPostgres, AppendIntoACharacterColumn) {
  if (pg_tests_opted_out()) GTEST_SKIP() << "MAPFEED_SKIP_POSTGRES is set";
  E2eRun run;
  const LoadTarget target = load_target(run, Engine::postgres);
  ASSERT_FALSE(target.arguments.empty());
  write_cases(run);
  ASSERT_EQ(load(run, target, "create").exit_code, 0);
  target.value("ALTER TABLE roads ALTER COLUMN name TYPE character(" + std::to_string(kWidth) +
               ")");
  for (const bool cursor : {false, true}) {
    SCOPED_TRACE(cursor ? "-ic" : "rows");
    const CommandResult result =
        cursor ? load(run, target, "append", {"-ic"}) : load(run, target, "append");
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  }
  // Each key's three rows hold one value; character(n) compares without its
  // padding, the text cast too.
  const std::string rows = std::to_string(3 * std::size(kCases));
  EXPECT_EQ(target.value("SELECT count(*) || ' ' || count(DISTINCT k || ':' || "
                         "coalesce(name::text, 'NULL')) FROM roads"),
            rows + " " + std::to_string(std::size(kCases)));
  EXPECT_EQ(target.value("SELECT data_type FROM information_schema.columns WHERE table_name = "
                         "'roads' AND column_name = 'name'"),
            "character");
}

}  // namespace
