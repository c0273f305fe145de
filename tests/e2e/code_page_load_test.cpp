// Data sets whose texts are written in different code pages, loaded by the
// binary into both engines: the database must hold the characters that the
// data set's tool meant, as GDAL reads them from the shapefile, and a text
// that does not convert must reject its row.
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>

#include "e2e/load_target.hpp"
#include "shapefile/code_page_evidence.hpp"
#include "support/gdal_oracle.hpp"

namespace {

// The texts in the code page, converted from their UTF-8 form.
std::string encoded(const std::string& utf8, const char* code_page) {
  const iconv_t handle = iconv_open(code_page, "UTF-8");
  EXPECT_NE(handle, reinterpret_cast<iconv_t>(-1)) << code_page;
  std::string out(4 * utf8.size() + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* at = out.data();
  std::size_t out_left = out.size();
  EXPECT_NE(iconv(handle, &in, &in_left, &at, &out_left), static_cast<std::size_t>(-1)) << utf8;
  iconv_close(handle);
  out.resize(out.size() - out_left);
  return out;
}

// The text in the code page, or "" when the page cannot write it.
std::string encoded_if_possible(const std::string& utf8, const char* code_page) {
  const iconv_t handle = iconv_open(code_page, "UTF-8");
  std::string out(4 * utf8.size() + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* at = out.data();
  std::size_t out_left = out.size();
  const bool whole = iconv(handle, &in, &in_left, &at, &out_left) != static_cast<std::size_t>(-1);
  iconv_close(handle);
  out.resize(out.size() - out_left);
  return whole ? out : "";
}

struct EncodedDataSet {
  const char* name;
  const char* code_page;  // iconv name the texts are written in
  const char* cpg;        // text of roads.cpg; nullptr: none
  int language_driver;
  const std::vector<std::string>* names;  // UTF-8
  const char* logged;                     // the log's code page entry
  bool gdal_told;                         // GDAL must be told the code page: it would guess another
};

void PrintTo(const EncodedDataSet& c, std::ostream* out) {
  *out << c.name;
}

// Names whose bytes mean other characters in the other code pages.
const std::vector<std::string> kUtf8 = {"Café", "Straße", "日本", "Привет", "╔═╗"};
const std::vector<std::string> kCp1252 = {"Café", "Straße", "München", "€ 5", "Œuvre"};
const std::vector<std::string> kLatin1 = {"Café", "Straße", "Ærø", "¤ ±½"};
const std::vector<std::string> kCp850 = {"Café", "Straße", "München", "Ærø", "╔═╗"};
const std::vector<std::string> kCp437 = {"Café", "Straße", "München", "╔═╗", "½ ¢"};
const std::vector<std::string> kCp932 = {"日本", "東京都", "ｶﾀｶﾅ", "①"};

constexpr const char* kFromTexts = "from the texts of roads.dbf, which are";

// GDAL takes language driver 0x57 as ISO-8859-1, whose 0x80 to 0x9F are
// control characters; Windows-1252 gives them the characters meant.
const EncodedDataSet kDataSets[] = {
    {"utf8_cpg", "UTF-8", "UTF-8\r\n", 0, &kUtf8, "Code page UTF-8 from roads.cpg", false},
    {"utf8_plain", "UTF-8", nullptr, 0, &kUtf8, "Code page UTF-8 * all valid UTF-8", true},
    {"cp1252_cpg", "CP1252", "1252", 0, &kCp1252, "Code page CP1252 from roads.cpg", false},
    {"cp1252_driver", "CP1252", nullptr, 0x57, &kCp1252,
     "Code page CP1252 from language driver 0x57 of roads.dbf", true},
    {"cp1252_plain", "CP1252", nullptr, 0, &kCp1252,
     "Code page CP1252 from the texts of roads.dbf (5 text(s) with bytes above 127: CP1252 scores "
     "8, CP1250 8)",
     true},
    {"latin1_cpg", "ISO-8859-1", "ISO-8859-1", 0, &kLatin1, "Code page ISO-8859-1 from roads.cpg",
     false},
    {"latin1_plain", "ISO-8859-1", nullptr, 0, &kLatin1,
     "Code page CP1252 from the texts of roads.dbf (4 text(s) with bytes above 127: CP1252 scores "
     "8, ISO-8859-15 7)",
     true},
    {"cp850_cpg", "CP850", "850", 0, &kCp850, "Code page CP850 from roads.cpg", false},
    {"cp850_driver", "CP850", nullptr, 0x02, &kCp850,
     "Code page CP850 from language driver 0x02 of roads.dbf", false},
    {"cp437_cpg", "CP437", "437", 0, &kCp437, "Code page CP437 from roads.cpg", false},
    {"cp437_driver", "CP437", nullptr, 0x01, &kCp437,
     "Code page CP437 from language driver 0x01 of roads.dbf", false},
    {"cp932_cpg", "CP932", "932", 0, &kCp932, "Code page CP932 from roads.cpg", false},
};

// The log entry, with "*" standing for kFromTexts.
std::string logged_entry(const char* logged) {
  std::string entry = logged;
  const std::size_t star = entry.find('*');
  if (star != std::string::npos) entry.replace(star, 1, kFromTexts);
  return entry;
}

// NAME is as wide as its longest text in the code page, so that char(n)
// must count characters: "München" takes 7 bytes in CP1252, 8 in UTF-8.
void write_encoded(const E2eRun& run, const EncodedDataSet& c) {
  TestTable table;
  int width = 1;
  for (std::size_t i = 0; i < c.names->size(); ++i) {
    table.rows.push_back({encoded((*c.names)[i], c.code_page), std::to_string(i + 1)});
    width = std::max(width, static_cast<int>(table.rows.back()[0].size()));
  }
  table.fields = {{"NAME", 'C', width, 0}, {"N", 'N', 3, 0}};
  table.language_driver = c.language_driver;
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(table.rows.size()), table);
  if (c.cpg != nullptr) write_file_text(run.dir.file("roads.cpg"), c.cpg);
}

// NAME of every row of roads, in order, "|"-joined.
std::string names(const LoadTarget& target) {
  return target.value(
      target.engine == Engine::embedded
          ? "SELECT group_concat(NAME, '|') FROM (SELECT NAME FROM roads ORDER BY se_row_id)"
          : "SELECT string_agg(name, '|' ORDER BY se_row_id) FROM roads");
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : "|") + name;
  return text;
}

// Writes roads with NAME, `width` bytes, holding "first", `text` and "last",
// in the code page that `cpg` names.
void write_three_names(const E2eRun& run, int width, const std::string& text, const char* cpg) {
  TestTable table;
  table.fields = {{"NAME", 'C', width, 0}};
  table.rows = {{"first"}, {text}, {"last"}};
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(3), table);
  write_file_text(run.dir.file("roads.cpg"), cpg);
}

class EncodedLoad : public testing::TestWithParam<std::tuple<EncodedDataSet, Engine>> {};

TEST_P(EncodedLoad, StoresTheCharactersTheDataSetMeans) {
  const auto& [c, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  E2eRun run;
  write_encoded(run, c);
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  const CommandResult created = load(run, target, "create", {"-log"});
  ASSERT_EQ(created.exit_code, 0) << created.out << created.err;
  EXPECT_NE(created.out.find("\nRejected 0 row(s).\n"), std::string::npos) << created.out;
  EXPECT_NE(run.log().find("\n@ " + logged_entry(c.logged) + "\n"), std::string::npos) << run.log();
  EXPECT_EQ(names(target), joined(*c.names));

  // GDAL reads the .cpg and the language driver; where it cannot know, it
  // is told what the data set's tool wrote.
  const char* python = gdal_python();
  if (python == nullptr) GTEST_SKIP() << "no Python with GDAL's bindings";
  std::vector<std::string> command = {
      python, std::string(MAPFEED_SOURCE_DIR) + "/tests/e2e/compare_with_ogr.py",
      run.dir.file("roads"), target.gdal_source, "roads"};
  if (c.gdal_told) command.insert(command.begin(), std::string("SHAPE_ENCODING=") + c.code_page);
  const CommandResult compare = run_command("/usr/bin/env", command, run.dir.path.string());
  EXPECT_EQ(compare.exit_code, 0) << compare.out << compare.err;
  EXPECT_EQ(compare.out.rfind("same ", 0), 0u) << compare.out;

  // The insert cursor takes its own path to the server.
  const CommandResult cursor = load(run, target, "init", {"-ic"});
  ASSERT_EQ(cursor.exit_code, 0) << cursor.out << cursor.err;
  EXPECT_EQ(names(target), joined(*c.names));
}

INSTANTIATE_TEST_SUITE_P(CodePages, EncodedLoad,
                         testing::Combine(testing::ValuesIn(kDataSets),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         engine_case_name<EncodedDataSet>);

struct EncodingFault {
  const char* name;
  const char* cpg;
  std::string text;     // a NAME that does not convert, 7 bytes
  const char* message;  // the runtime's, with -ic on both engines and on GeoPackage
  const char* server;   // the start of PostgreSQL's own, without -ic; nullptr: the runtime's
};

void PrintTo(const EncodingFault& c, std::ostream* out) {
  *out << c.name;
}

const EncodingFault kFaults[] = {
    {"cp1252", "1252",
     "ab\x81"
     "cdef",
     "Value 2 (column NAME) is not valid CP1252 text: 'ab\\x81cdef'",
     "character with byte sequence 0x81 in encoding \"WIN1252\" has no equivalent"},
    {"utf8", "UTF-8", "Caf\xE9xyz", "Value 2 (column NAME) is not valid UTF-8 text: 'Caf\\xE9xyz'",
     "invalid byte sequence for encoding \"UTF8\": 0xe9"},
    {"cp932", "932", "abc\x93 de", "Value 2 (column NAME) is not valid CP932 text: 'abc\\x93 de'",
     nullptr},
};

class EncodedLoadFaults : public testing::TestWithParam<std::tuple<EncodingFault, Engine>> {};

// Without -ic the row is rejected and the load goes on; with -ic the load
// ends at that row, as for any value that does not convert.
TEST_P(EncodedLoadFaults, TextWithoutACharacterRejectsItsRow) {
  const auto& [c, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  E2eRun run;
  write_three_names(run, 7, c.text, c.cpg);
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  const CommandResult created = load(run, target, "create");
  EXPECT_EQ(created.exit_code, 0) << created.err;
  const std::string message =
      engine == Engine::embedded || c.server == nullptr ? c.message : c.server;
  EXPECT_NE(created.out.find("\nRejecting row 2 ...\n\n -1213: " + message), std::string::npos)
      << created.out;
  EXPECT_NE(created.out.find("\nInserted 2 row(s).\n\nRejected 1 row(s).\n"), std::string::npos)
      << created.out;
  EXPECT_EQ(names(target), "first|last");

  const CommandResult cursor = load(run, target, "init", {"-ic"});
  EXPECT_EQ(cursor.exit_code, 1);
  EXPECT_NE(cursor.out.find(std::string("\nError raised while processing row 2 ...\n\n -1213: ") +
                            c.message + "\n"),
            std::string::npos)
      << cursor.out;
}

INSTANTIATE_TEST_SUITE_P(CodePages, EncodedLoadFaults,
                         testing::Combine(testing::ValuesIn(kFaults),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         engine_case_name<EncodingFault>);

struct CutText {
  const char* name;
  const char* cpg;
  std::string text;  // fills its field of 5 bytes
  const char* loaded;
};

void PrintTo(const CutText& c, std::ostream* out) {
  *out << c.name;
}

const CutText kCutTexts[] = {
    {"utf8", "UTF-8", "Stra\xC3", "Stra"},
    {"utf8_three_bytes", "UTF-8", "ab\xE2\x95\x94", "ab╔"},
    {"utf8_cut_twice", "UTF-8", "abc\xE2\x95", "abc"},
    {"cp932", "932", "\x93\xFA\x96\x7B\x93", "日本"},
};

class CutTextLoad : public testing::TestWithParam<std::tuple<CutText, Engine>> {};

// Writers that fit a text to its field by bytes leave the first bytes of its
// last character; the row loads, without them, on both paths.
TEST_P(CutTextLoad, LoadsWithoutTheCutCharacter) {
  const auto& [c, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  E2eRun run;
  write_three_names(run, 5, c.text, c.cpg);
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  const std::string expected = std::string("first|") + c.loaded + "|last";
  for (const auto& [mode, more] :
       {std::pair<const char*, std::vector<std::string>>{"create", {}}, {"init", {"-ic"}}}) {
    SCOPED_TRACE(mode);
    const CommandResult loaded = load(run, target, mode, more);
    ASSERT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
    EXPECT_NE(loaded.out.find("\nInserted 3 row(s).\n\nRejected 0 row(s).\n"), std::string::npos)
        << loaded.out;
    EXPECT_EQ(names(target), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, CutTextLoad,
                         testing::Combine(testing::ValuesIn(kCutTexts),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         engine_case_name<CutText>);

const std::vector<std::string> kPlaces = {"Zürich", "Göteborg", "Belém",  "Córdoba", "Montréal",
                                          "Kraków", "Łódź",     "Москва", "Αθήνα",   "São Tomé"};

// Writes roads with NAME holding `rows` (in the page's bytes) and N their
// numbers, without .cpg or language driver.
void write_judged(const E2eRun& run, const std::vector<std::string>& rows) {
  TestTable table;
  int width = 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    table.rows.push_back({rows[i], std::to_string(i + 1)});
    width = std::max(width, static_cast<int>(rows[i].size()));
  }
  table.fields = {{"NAME", 'C', width, 0}, {"N", 'N', 4, 0}};
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(table.rows.size()), table);
}

class JudgedLoad : public testing::TestWithParam<std::tuple<const char*, Engine>> {};

// The places that each candidate page can write, with neither .cpg nor
// language driver, must reach both engines as they were written, on both
// paths to the database, with the console naming the page judged.
TEST_P(JudgedLoad, StoresThePlacesOfEveryCandidatePage) {
  const auto& [page, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  E2eRun run;
  std::vector<std::string> rows;
  std::vector<std::string> places;
  for (const std::string& place : kPlaces)
    if (const std::string bytes = encoded_if_possible(place, page); !bytes.empty()) {
      rows.push_back(bytes);
      places.push_back(place);
    }
  write_judged(run, rows);
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  for (const auto& [mode, more] :
       {std::pair<const char*, std::vector<std::string>>{"create", {}}, {"init", {"-ic"}}}) {
    SCOPED_TRACE(mode);
    const CommandResult loaded = load(run, target, mode, more);
    ASSERT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
    EXPECT_EQ(loaded.out.find("\nCode page "), 0u) << loaded.out;
    EXPECT_NE(loaded.out.find("\nRejected 0 row(s).\n"), std::string::npos) << loaded.out;
    EXPECT_EQ(names(target), joined(places));
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, JudgedLoad,
                         testing::Combine(testing::ValuesIn(kCandidateCodePages),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         [](const testing::TestParamInfo<std::tuple<const char*, Engine>>& info) {
                           std::string name = std::get<0>(info.param);
                           std::erase(name, '-');
                           return name +
                                  (std::get<1>(info.param) == Engine::embedded ? "_gpkg" : "_pg");
                         });

struct JudgedTable {
  const char* name;
  std::vector<std::string> rows;  // NAME in the table's bytes
  std::string loaded;             // every NAME as stored, "|"-joined
  const char* console;            // the line before the connection
  const char* kept;               // the line after the counts; nullptr: none
};

void PrintTo(const JudgedTable& c, std::ostream* out) {
  *out << c.name;
}

// Many plain rows around a few accented ones; texts whose only high byte
// reads as a letter in most pages, which stays Windows-1252; the bytes that
// a .cpg naming Windows-1252 rejects (0x81); and a byte that the page judged
// has no character for, in a text the judgement did not weigh because it
// was valid UTF-8: it loads as the character of its number.
const JudgedTable kJudgedTables[] = {
    {"mixed",
     [] {
       std::vector<std::string> rows(300, "Main Street");
       rows[10] = "Z\x81rich";
       rows[290] = "G\x94teborg";
       return rows;
     }(),
     [] {
       std::vector<std::string> names(300, "Main Street");
       names[10] = "Zürich";
       names[290] = "Göteborg";
       return joined(names);
     }(),
     "Code page CP850 judged from the texts of roads.dbf", nullptr},
    {"ambiguous",
     {"Bel\xE9m", "Caf\xE9", "plain"},
     "Belém|Café|plain",
     "Code page CP1252 judged from the texts of roads.dbf",
     nullptr},
    {"no_windows_character",
     {"first",
      "ab\x81"
      "cdef",
      "last"},
     "first|abücdef|last",
     "Code page CP850 judged from the texts of roads.dbf",
     nullptr},
    {"kept_byte",
     {"\xC3\x81RBOL", "Caf\xE9"},
     "Ã\u0081RBOL|Café",
     "Code page CP1252 judged from the texts of roads.dbf",
     "Kept 1 text(s) with bytes that CP1252 has no character for, each such byte as the character "
     "of its number."},
};

class JudgedTableLoad : public testing::TestWithParam<std::tuple<JudgedTable, Engine>> {};

TEST_P(JudgedTableLoad, LoadsEveryRow) {
  const auto& [c, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  E2eRun run;
  write_judged(run, c.rows);
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  const std::string counts = "\nInserted " + std::to_string(c.rows.size()) +
                             " row(s).\n\nRejected 0 row(s).\n" +
                             (c.kept != nullptr ? std::string("\n") + c.kept + "\n" : "");
  for (const auto& [mode, more] :
       {std::pair<const char*, std::vector<std::string>>{"create", {}}, {"init", {"-ic"}}}) {
    SCOPED_TRACE(mode);
    const CommandResult loaded = load(run, target, mode, more);
    ASSERT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;
    EXPECT_EQ(loaded.out.find(std::string("\n") + c.console +
                              "; a file roads.cpg holding one "
                              "word, such as "),
              0u)
        << loaded.out;
    EXPECT_NE(loaded.out.find(counts), std::string::npos) << loaded.out;
    EXPECT_EQ(names(target), c.loaded);
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, JudgedTableLoad,
                         testing::Combine(testing::ValuesIn(kJudgedTables),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         engine_case_name<JudgedTable>);

// The statement preview says nothing of a judged code page.
TEST(JudgedCodePage, LeavesTheStatementPreviewAsItWas) {
  E2eRun run;
  write_judged(run, {"Z\x81rich"});
  const CommandResult preview =
      run_mapfeed({"-o", "sql", "-l", "roads,geom", "-f", "roads"}, run.dir.path.string());
  ASSERT_EQ(preview.exit_code, 0) << preview.err;
  EXPECT_EQ(preview.out.find("Code page"), std::string::npos) << preview.out;
}

}  // namespace
