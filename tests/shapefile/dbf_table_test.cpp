/*
 * Checks how a .dbf header is read into the global dbf_table, reported as text and tested for
 * usable field names. read_header_of writes a byte image to t.dbf, runs read_dbf_header on it and
 * hands back the fatal message, an empty one meaning success. The tests start from a well-formed
 * image made by dbf_file_bytes, then patch bytes, pad it or cut it short. format_dbf_header and
 * check_dbf_field_names are given no table and work on what the last read left in dbf_table, so a
 * successful read has to come before them.
 */
#include "shapefile/dbf_table.hpp"

#include <gtest/gtest.h>

#include "support/fatal_capture.hpp"
#include "support/shapefile_writer.hpp"
#include "support/temp_dir.hpp"

namespace {

// Reads the header of a .dbf holding `bytes`; returns the fatal message or ""
// and, on success, where the stream stood afterwards.
std::string read_header_of(const TempDir& dir, const std::vector<unsigned char>& bytes,
                           long* end_position = nullptr) {
  // The table is a global that outlives a test, so it is cleared first; otherwise a refused header
  // could leave the values of an earlier read to be compared.
  dbf_table = DbfTable{};
  InputFile file{nullptr, dir.file("t.dbf")};
  write_file_bytes(file.name, bytes);
  file.stream = std::fopen(file.name.c_str(), "rb");
  const std::string message = fatal_message_of([&] { read_dbf_header(file); });
  // Taken before the close, since the position is lost with the stream.
  if (end_position != nullptr) *end_position = std::ftell(file.stream);
  std::fclose(file.stream);
  return message;
}

// Overwrites the header length, a 16-bit little-endian number at offset 8, and leaves the rest as
// it was, so length and content can disagree. 40000 is 0x9C40 and is stored as 0x40, 0x9C. The
// parameter is a copy, so the caller's image can be used again.
std::vector<unsigned char> with_header_length(std::vector<unsigned char> bytes, int length) {
  bytes[8] = static_cast<unsigned char>(length & 0xFF);
  bytes[9] = static_cast<unsigned char>((length >> 8) & 0xFF);
  return bytes;
}

// Its header takes 32 + 2 * 32 + 1 = 97 bytes, the number that the length cases below build on.
const TestTable kTwoFields{{{"NAME", 'C', 20, 0}, {"AREA_2", 'N', 12, 3}}, {{"a", "1"}}, {}};

}  // namespace

TEST(DbfTable, ReadsHeaderAndFieldsAndStopsAtTheFirstRecord) {
  TempDir dir;
  // The values sit at the edge of their bytes: ELEVENCHARS fills the 11-byte name of a descriptor
  // with no room for a terminating zero, and 200 and 255 would turn negative if read as signed
  // chars.
  TestTable table{{{"NAME", 'C', 200, 0},
                   {"ELEVENCHARS", 'N', 19, 255},
                   {"D8", 'N', 10, 8},
                   {"D10", 'F', 12, 10}},
                  {{"x"}, {"y"}},
                  {}};
  table.year = 117;
  table.language_driver = 0x57;
  long end = 0;
  ASSERT_EQ(read_header_of(dir, dbf_file_bytes(table), &end), "");
  const DbfTable& t = dbf_table;
  // File header, four descriptors and the terminator make 161 bytes, so the stream stands on the
  // first byte of the first record.
  EXPECT_EQ(end, 32 + 4 * 32 + 1);
  EXPECT_EQ(t.field_count, 4);
  EXPECT_EQ(t.language_driver, 0x57);
  EXPECT_EQ(t.fnam[1], "ELEVENCHARS");
  EXPECT_EQ(t.flen[0], 200);
  EXPECT_EQ(t.fdec[1], 255);
  TextBuffer report;
  format_dbf_header(report);
  // The fdec column is in octal, flen in decimal: 255 shows as 377, 8 as 10 and 10 as 12. The
  // record length 242 is one byte for the deletion flag plus 200 + 19 + 10 + 12.
  EXPECT_EQ(report.text,
            "File code                  = 3\n"
            "Year                       = 117\n"
            "Month                      = 1\n"
            "Day                        = 2\n"
            "Number of records          = 2\n"
            "Number of bytes in header  = 161\n"
            "Number of bytes in record  = 242\n"
            "Number of fields           = 4\n"
            "\n"
            " Field            fnam    ftyp    flen    fdec\n"
            "\n"
            "     1            NAME       C     200       0\n"
            "     2     ELEVENCHARS       N      19     377\n"
            "     3              D8       N      10      10\n"
            "     4             D10       F      12      12\n");
  // t refers to the global itself, not to a copy, so it shows the release.
  release_dbf_fields();
  EXPECT_TRUE(t.fnam.empty() && t.ftyp.empty() && t.flen.empty() && t.fdec.empty());
}

// The report goes out as one text: a zero type byte must not end it.
TEST(DbfTable, ReportShowsATypeByteThatIsNotPrintableAsHex) {
  TempDir dir;
  TestTable table{{{"A", '\0', 1, 0}, {"B", 'C', 1, 0}}, {{"x", "y"}}, {}};
  ASSERT_EQ(read_header_of(dir, dbf_file_bytes(table), nullptr), "");
  TextBuffer report;
  format_dbf_header(report);
  // The row for B after the one for A proves that the zero byte cut nothing off.
  EXPECT_TRUE(
      report.text.ends_with("     1               A    \\x00       1       0\n"
                            "     2               B       C       1       0\n"))
      << report.text;
  release_dbf_fields();
}

// The count is (header length - 33) / 32, rounded down: 97 gives 2, 129 gives 3, and 64 gives 0
// because the 31 bytes left over are less than a descriptor.
TEST(DbfTable, FieldCountFollowsTheHeaderLength) {
  TempDir dir;
  const std::vector<unsigned char> two = dbf_file_bytes(kTwoFields);
  const std::vector<unsigned char> one = dbf_file_bytes(TestTable{{kTwoFields.fields[0]}, {}, {}});
  const std::vector<unsigned char> none = dbf_file_bytes(TestTable{});
  const struct {
    const std::vector<unsigned char>* bytes;
    int header_length;
    int field_count;
    std::string message;
  } cases[] = {
      {&two, 97, 2, ""},
      {&one, 65, 1, ""},
      {&none, 33, 0, ""},
      {&none, 64, 0, ""},
      {&none, 32, -1,
       "Short .dbf header in {}: header length 32, less than the 33 bytes of a header without "
       "fields."},
      {&none, 0, -1,
       "Short .dbf header in {}: header length 0, less than the 33 bytes of a header without "
       "fields."},
      // Unsigned: 1,248 descriptors, which this file does not hold.
      {&none, 40000, 1248, "Out of synch error reading .dbf header."},
      {&two, 129, 3, "Out of synch error reading .dbf header."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header_length);
    std::string message = c.message;
    // The temporary directory differs from run to run, so the table writes {} where the path
    // belongs.
    if (const std::size_t name = message.find("{}"); name != std::string::npos)
      message.replace(name, 2, dir.file("t.dbf"));
    EXPECT_EQ(read_header_of(dir, with_header_length(*c.bytes, c.header_length)), message);
    if (c.message.empty()) {
      // Compared after a successful read only; the counts beside a message are there for the
      // reader.
      EXPECT_EQ(dbf_table.field_count, c.field_count);
    }
  }
}

TEST(DbfTable, RefusesBrokenHeaders) {
  TempDir dir;
  const std::vector<unsigned char> two = dbf_file_bytes(kTwoFields);
  const std::string end_of_file = "Unexpected end of file " + dir.file("t.dbf") + ".";
  const std::string synch = "Out of synch error reading .dbf header.";
  // Cut at every length: inside the file header, inside the descriptors, at the terminator.
  for (std::size_t length = 0; length < 32 + 64 + 1; ++length) {
    SCOPED_TRACE(length);
    // With 32 bytes the file header is whole and the first descriptor is missing, which is where
    // the message changes. The longest cut, 96 bytes, lacks just the terminator.
    EXPECT_EQ(read_header_of(dir, std::vector<unsigned char>(two.begin(), two.begin() + length)),
              length < 32 ? end_of_file : synch);
  }
  // A zero area behind the terminator counted into the header length.
  std::vector<unsigned char> padded = two;
  // The length becomes 360, which counts as 327 / 32 = 10 descriptors where two exist; the
  // terminator would then be due at offset 352, inside the zeros.
  padded.insert(padded.begin() + 32 + 64 + 1, 263, 0);
  EXPECT_EQ(read_header_of(dir, with_header_length(padded, 97 + 263)), synch);

  // Fields that run past the record.
  std::vector<unsigned char> short_record = two;
  // Offset 10 is the low byte of the record length, so this makes it one byte too short.
  short_record[10] = 32;  // 1 + 20 + 12 = 33 needed
  EXPECT_EQ(read_header_of(dir, short_record),
            "Fields of " + dir.file("t.dbf") +
                " need 33 bytes per record, more than its record length 32.");
}

// The count is unsigned in the file; one of 2^31 or more is more than any
// row number reaches.
TEST(DbfTable, RecordCountsPastTheRowNumbersAreRefused) {
  TempDir dir;
  const struct {
    std::uint32_t count;
    std::string message;
  } cases[] = {
      {0x7FFFFFFF, ""},
      {0x80000000, "Number of records 2147483648 in " + dir.file("t.dbf") +
                       " is more than a data set can hold."},
      {0xFFFFFFFF, "Number of records 4294967295 in " + dir.file("t.dbf") +
                       " is more than a data set can hold."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<unsigned char> bytes = dbf_file_bytes(kTwoFields);
    // Lowest byte first: 0x80000000 is stored as 0, 0, 0, 0x80.
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<unsigned char>(c.count >> (8 * i));
    EXPECT_EQ(read_header_of(dir, bytes), c.message);
    if (c.message.empty()) {
      // The file holds a single row, so reading the header does not compare the count with the
      // records present.
      EXPECT_EQ(dbf_table.record_count, 0x7FFFFFFF);
      TextBuffer report;
      format_dbf_header(report);
      EXPECT_NE(report.text.find("Number of records          = 2147483647\n"), std::string::npos);
    }
  }
}

// A name is shown as the user's tools show it: in UTF-8, read in the data
// set's code page; bytes that do not convert, and control bytes, as \xHH.
TEST(DbfTable, FieldNamesMustBePlainIdentifiers) {
  TempDir dir;
  // The same bytes C5 52 are a letter and R in CP1252 but an incomplete sequence in UTF-8, hence
  // the two ways of showing them. The literal is split after \x8E because the b and e of "ber"
  // would be taken as further hex digits.
  const struct {
    const char* name;
    const char* code_page;
    const char* shown;  // nullptr: valid
  } cases[] = {
      {"AREA_2", "UTF-8", nullptr},
      {"_x", "UTF-8", nullptr},
      {"2AREA", "UTF-8", "2AREA"},
      {"MY NAME", "UTF-8", "MY NAME"},
      {"MY-NAME", "UTF-8", "MY-NAME"},
      {"", "UTF-8", ""},
      {"\xC5R", "CP1252", "\xC3\x85R"},
      {"\xC5R", "UTF-8", "\\xC5R"},
      {"\x8E"
       "ber",
       "CP850",
       "\xC3\x84"
       "ber"},
      {"A\x1B[2J", "CP1252", "A\\x1B[2J"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestTable table = kTwoFields;
    table.fields[1].name = c.name;
    // Reading accepts any of these names; refusing them is left to check_dbf_field_names.
    EXPECT_EQ(read_header_of(dir, dbf_file_bytes(table)), "");
    EXPECT_EQ(fatal_message_of([&] { check_dbf_field_names(c.code_page); }),
              c.shown == nullptr
                  ? std::string()
                  : std::string("Field 2 name \"") + c.shown + "\" is not a valid SQL identifier.");
  }
}
