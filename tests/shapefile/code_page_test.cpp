/*
 * Checks how the code page of a .dbf is found: from the text of a .cpg file, else from the
 * language driver byte in the header, else from the bytes of the texts themselves. The first tests
 * exercise the two lookups alone and make sure that the C library can convert from each name they
 * give. The later ones write real files, read the header, and then run the whole decision, which
 * needs the field layout left in the global dbf_table. What was decided is also checked in the
 * log, through the global log_stream.
 */
#include "shapefile/code_page.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/messages.hpp"
#include "shapefile/dbf_table.hpp"
#include "support/shapefile_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

bool converts_to_utf8(const char* code_page) {
  // Opening the conversion is enough to learn whether the name is known. The handle is closed at
  // once, since one caller loops over 100,000 numbers.
  const iconv_t handle = iconv_open("UTF-8", code_page);
  if (handle == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(handle);
  return true;
}

std::string file_text(const std::string& path) {
  // Binary mode keeps the bytes as written, so the log can be compared exactly.
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

TEST(CodePage, NamedByCpgText) {
  // Case, outer blanks, line ends, a UTF-8 byte order mark and separators do not matter: "8859_1",
  // "88591" and "ISO88591" all give ISO-8859-1. The text must match as a whole, though: "12520" is
  // not taken for 1252, and "UTF-8 1252" names nothing. "ANSI" or "CP" without a number is not
  // enough, while "OEM" alone means CP437.
  const struct {
    const char* text;
    const char* code_page;  // nullptr: none we know
  } cases[] = {
      {"UTF-8", "UTF-8"},
      {"utf8\r\n", "UTF-8"},
      {"  65001 ", "UTF-8"},
      {"\xEF\xBB\xBFUTF-8", "UTF-8"},
      {"1252", "CP1252"},
      {"CP1252", "CP1252"},
      {"ANSI 1252", "CP1252"},
      {"windows-1252", "CP1252"},
      {"ISO-8859-1", "ISO-8859-1"},
      {"88591", "ISO-8859-1"},
      {"8859_1", "ISO-8859-1"},
      {"ISO88591", "ISO-8859-1"},
      {"28591", "ISO-8859-1"},
      {"8859_15", "ISO-8859-15"},
      {"iso-8859-2", "ISO-8859-2"},
      {"437", "CP437"},
      {"cp437", "CP437"},
      {"850", "CP850"},
      {"OEM", "CP437"},
      {"OEM 850", "CP850"},
      {"1250", "CP1250"},
      {"1251", "CP1251"},
      {"1253", "CP1253"},
      {"1254", "CP1254"},
      {"1257", "CP1257"},
      {"866", "CP866"},
      {"874", "CP874"},
      {"932", "CP932"},
      {"SJIS", "CP932"},
      {"936", "CP936"},
      {"GBK", "CP936"},
      {"949", "CP949"},
      {"950", "CP950"},
      {"Big5", "CP950"},
      {"KOI8-R", "KOI8-R"},
      {"", nullptr},
      {"\r\n", nullptr},
      {"ANSI", nullptr},
      {"CP", nullptr},
      {"1234", nullptr},
      {"12520", nullptr},
      {"8859-12", nullptr},
      {"8859-17", nullptr},
      {"UTF-16", nullptr},
      {"UTF-8 1252", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const char* page = code_page_of_cpg_text(c.text);
    // The page is streamed only when the expectation fails, and then it is not null.
    if (c.code_page == nullptr)
      EXPECT_EQ(page, nullptr) << page;
    else
      EXPECT_STREQ(page, c.code_page);
  }
}

TEST(CodePage, NamedByLanguageDriver) {
  // The last three rows are numbers without a page; for them the lookup must return null so that
  // the texts can decide.
  const struct {
    int driver;
    const char* code_page;
  } cases[] = {{0x01, "CP437"},  {0x02, "CP850"},  {0x03, "CP1252"}, {0x57, "CP1252"},
               {0x64, "CP852"},  {0x65, "CP866"},  {0x66, "CP865"},  {0x67, "CP861"},
               {0x6A, "CP737"},  {0x6B, "CP857"},  {0x78, "CP950"},  {0x79, "CP949"},
               {0x7A, "CP936"},  {0x7B, "CP932"},  {0x7C, "CP874"},  {0xC8, "CP1250"},
               {0xC9, "CP1251"}, {0xCA, "CP1254"}, {0xCB, "CP1253"}, {0xCC, "CP1257"},
               {0x00, nullptr},  {0x68, nullptr},  {0xFF, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    const char* page = code_page_of_language_driver(c.driver);
    if (c.code_page == nullptr)
      EXPECT_EQ(page, nullptr) << page;
    else
      EXPECT_STREQ(page, c.code_page);
  }
}

// Every name the tables can give must be one the C library converts from,
// or the load of such a data set would fail after CONNECT.
TEST(CodePage, EveryCodePageNamedConvertsToUtf8) {
  // The language driver is a single byte, so this covers each value it can take.
  for (int driver = 0; driver < 256; ++driver) {
    const char* page = code_page_of_language_driver(driver);
    EXPECT_TRUE(page == nullptr || converts_to_utf8(page)) << driver << " " << page;
  }
  // Five digits reach the longest numbers known here, such as 28591, 65001 and 88591.
  for (int number = 0; number < 100000; ++number) {
    const char* page = code_page_of_cpg_text(std::to_string(number));
    EXPECT_TRUE(page == nullptr || converts_to_utf8(page)) << number << " " << page;
  }
  for (const char* text :
       {"UTF8", "OEM", "SJIS", "SHIFT_JIS", "GBK", "GB2312", "BIG5", "KOI8-R", "KOI8-U", "LATIN1",
        "8859-1", "8859-10", "8859-11", "8859-13", "8859-14", "8859-16"}) {
    const char* page = code_page_of_cpg_text(text);
    // Stops here on an unknown name, because a null pointer must not reach iconv_open.
    ASSERT_NE(page, nullptr) << text;
    EXPECT_TRUE(converts_to_utf8(page)) << text << " " << page;
  }
}

// A .cpg with a known name wins even against the texts: "UTF-8" stands although "Caf\xE9" is not
// valid UTF-8. An unknown name falls through to the driver, and an unknown driver to the texts.
TEST(CodePage, DeterminedFromCpgThenLanguageDriverThenTexts) {
  const struct {
    const char* name;
    const char* cpg;  // nullptr: no .cpg file
    int driver;
    // Only character fields are weighed, and each text ends at a zero byte: an \xE9 in CODE, or
    // behind the zero in NAME, changes nothing. NAME's width matters as well. "Stra\xC3\x9Fe
    // ab\xE2\x95" fills all 12 bytes, so its broken end passes as a character cut off by the
    // field, provided that whole UTF-8 characters occur elsewhere. "ab\xE2\x95" takes only 4
    // bytes, so the same ending counts as invalid.
    std::vector<std::vector<std::string>> rows;  // NAME (C 12), CODE (N 6)
    // A record takes 1 + 12 + 6 = 19 bytes. Cutting 3 leaves the last one incomplete, and its
    // \xE9, though still in the file, is not weighed.
    std::size_t cut;                             // bytes cut off the end of the .dbf
    const char* code_page;
    // Tells texts with real UTF-8 characters from plain ASCII ones; the log line is the same for
    // both.
    CodePageSource source;
    // Compared with the end of the log, so an earlier entry about an ignored .cpg does not disturb
    // the match.
    const char* log;  // the last log entry
  } cases[] = {
      {"cpg before driver",
       "UTF-8\n",
       0x57,
       {{"Caf\xE9"}},
       0,
       "UTF-8",
       CodePageSource::cpg_file,
       "Code page UTF-8 from t.cpg"},
      {"unknown cpg",
       "what?\x01",
       0x02,
       {{"x"}},
       0,
       "CP850",
       CodePageSource::language_driver,
       "Code page CP850 from language driver 0x02 of t.dbf"},
      {"driver",
       nullptr,
       0x01,
       {{"x"}},
       0,
       "CP437",
       CodePageSource::language_driver,
       "Code page CP437 from language driver 0x01 of t.dbf"},
      {"utf-8 texts",
       nullptr,
       0,
       {{"Caf\xC3\xA9"}, {"\xE2\x95\x94"}},
       0,
       "UTF-8",
       CodePageSource::texts,
       "Code page UTF-8 from the texts of t.dbf, which are all valid UTF-8"},
      {"latin-1 texts",
       nullptr,
       0,
       {{"ok"}, {"Caf\xE9"}},
       0,
       "CP1252",
       CodePageSource::texts,
       "Code page CP1252 from the texts of t.dbf (1 text(s) with bytes above 127: CP1252 scores 2, "
       "CP850 -2)"},
      {"unknown driver",
       nullptr,
       0x68,
       {{"plain"}},
       0,
       "UTF-8",
       CodePageSource::ascii_texts,
       "Code page UTF-8 from the texts of t.dbf, which are all valid UTF-8"},
      {"unknown cpg and no driver",
       "1234",
       0,
       {{"\xE9"}},
       0,
       "CP1252",
       CodePageSource::texts,
       "Code page CP1252 from the texts of t.dbf (1 text(s) with bytes above 127: CP1252 scores 0, "
       "CP850 0)"},
      {"numbers do not count",
       nullptr,
       0,
       {{"a", "\xE9"}},
       0,
       "UTF-8",
       CodePageSource::ascii_texts,
       "Code page UTF-8 from the texts of t.dbf, which are all valid UTF-8"},
      {"text ends at a zero byte",
       nullptr,
       0,
       {{std::string("ab\0\xE9", 4)}},
       0,
       "UTF-8",
       CodePageSource::ascii_texts,
       "Code page UTF-8 from the texts of t.dbf, which are all valid UTF-8"},
      {"cut in the last record",
       nullptr,
       0,
       {{"a"}, {"\xE9"}},
       3,
       "UTF-8",
       CodePageSource::ascii_texts,
       "Code page UTF-8 from the texts of t.dbf, which are all valid UTF-8"},
      {"utf-8 cut at a field's end beside whole characters",
       nullptr,
       0,
       {{"Caf\xC3\xA9"},
        {"Stra\xC3\x9F"
         "e ab\xE2\x95"}},
       0,
       "UTF-8",
       CodePageSource::texts,
       "Code page UTF-8 from the texts of t.dbf, which are all valid UTF-8"},
      {"only a cut character",
       nullptr,
       0,
       {{"ok"}, {"Cafe au lai\xE7"}},
       0,
       "CP1252",
       CodePageSource::texts,
       "Code page CP1252 from the texts of t.dbf (1 text(s) with bytes above 127: CP1252 scores 2, "
       "CP850 2)"},
      {"cut before the field's end",
       nullptr,
       0,
       {{"Caf\xC3\xA9"}, {"ab\xE2\x95"}},
       0,
       "CP1252",
       CodePageSource::texts,
       "Code page CP1252 from the texts of t.dbf (1 text(s) with bytes above 127: CP1252 scores 1, "
       "CP1251 -3)"},
      {"latin-1 far down",
       nullptr,
       0,
       {},
       0,
       "CP1252",
       CodePageSource::texts,
       "Code page CP1252 from the texts of t.dbf (1 text(s) with bytes above 127: CP1252 scores 2, "
       "CP850 -2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TestTable table{{{"NAME", 'C', 12, 0}, {"CODE", 'N', 6, 0}}, c.rows, {}};
    // An empty row list asks for a generated table: 3,000 valid UTF-8 names and then a single
    // Latin-1 one. A scan that stopped early would answer UTF-8. The expected log counts one text,
    // the last.
    if (c.rows.empty()) {
      // The literal is split because a hex escape takes all hex digits that follow; joined, the
      // "e" would become part of \x9F.
      table.rows.assign(3000, {"Stra\xC3\x9F"
                               "e"});
      table.rows.push_back(
          {"Stra\xDF"
           "e"});
    }
    table.language_driver = c.driver;
    std::vector<unsigned char> bytes = dbf_file_bytes(table);
    bytes.resize(bytes.size() - c.cut);
    write_file_bytes(dir.file("t.dbf"), bytes);
    if (c.cpg != nullptr) write_file_text(dir.file("t.cpg"), c.cpg);

    // Names as the log shows them, relative to the test's directory.
    InputFile dbf{std::fopen(dir.file("t.dbf").c_str(), "rb"), "t.dbf"};
    // Without a .cpg the stream stays null, and the call below is given a null pointer instead of
    // this object.
    InputFile cpg{c.cpg != nullptr ? std::fopen(dir.file("t.cpg").c_str(), "rb") : nullptr,
                  "t.cpg"};
    log_stream = std::fopen(dir.file("t.log").c_str(), "w");
    // The table is global, so the fields of the previous case must go before the next header is
    // read.
    dbf_table = DbfTable{};
    read_dbf_header(dbf);
    // Scanning the texts moves the stream; it has to come back to the first record, where reading
    // the header left it.
    const long first_record = std::ftell(dbf.stream);
    const CodePage page = determine_code_page(c.cpg != nullptr ? &cpg : nullptr, dbf);
    EXPECT_EQ(std::ftell(dbf.stream), first_record);
    // Closing flushes the log, which is read back below. The pointer is then cleared so that
    // nothing later writes to a closed stream.
    std::fclose(log_stream);
    log_stream = nullptr;
    std::fclose(dbf.stream);
    if (cpg.stream != nullptr) std::fclose(cpg.stream);

    EXPECT_STREQ(page.iconv_name, c.code_page);
    EXPECT_EQ(page.source, c.source);
    const std::string log = file_text(dir.file("t.log"));
    EXPECT_TRUE(log.ends_with(std::string(c.log) + "\n")) << log;
  }
}

TEST(CodePage, UnknownCpgTextIsLoggedSafely) {
  TempDir dir;
  write_file_bytes(dir.file("t.dbf"), dbf_file_bytes(TestTable{{{"NAME", 'C', 4, 0}}, {}, {}}));
  // The escape byte begins a terminal control sequence that would act on whoever displays the log.
  // It must appear as a question mark, with the line end dropped.
  write_file_text(dir.file("t.cpg"), "UTF-9\x1B[2J\r\n");
  InputFile dbf{std::fopen(dir.file("t.dbf").c_str(), "rb"), "t.dbf"};
  InputFile cpg{std::fopen(dir.file("t.cpg").c_str(), "rb"), "t.cpg"};
  log_stream = std::fopen(dir.file("t.log").c_str(), "w");
  dbf_table = DbfTable{};
  read_dbf_header(dbf);
  determine_code_page(&cpg, dbf);
  std::fclose(log_stream);
  log_stream = nullptr;
  std::fclose(dbf.stream);
  std::fclose(cpg.stream);
  // Searched for anywhere in the log, because the entry with the page finally chosen comes after
  // it.
  EXPECT_NE(file_text(dir.file("t.log"))
                .find("  Code page file t.cpg names no code page known here (\"UTF-9?[2J\"); it "
                      "is ignored.\n"),
            std::string::npos);
}
