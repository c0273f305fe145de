// Whole runs of the binary on damaged data sets: every damage ends in a
// clear message and a defined exit status, and a load keeps exactly the
// rows committed before the damage was met, in a valid GeoPackage.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "support/corrupt_data_set.hpp"
#include "support/gpkg_check.hpp"
#include "support/run_command.hpp"
#include "support/stop_notice_text.hpp"
#include "support/temp_dir.hpp"

namespace {

// Offsets within the undamaged data set. They stop matching the bytes behind a point where a case
// inserts some, which is why the gap cases add the 12 inserted bytes themselves.
const DataSetLayout L = sound_layout();

// What one run ends with: the message on standard error ("" for none) and
// the exit status; in create mode also the rows in the table (nullopt: no
// table) and a text that standard output must hold.
struct Outcome {
  // An empty list of rows is not the same as nullopt: the first means that the table was created
  // and holds nothing, the second that the run ended before there was a table.
  int exit_code = 0;
  std::string message;
  std::optional<std::vector<int>> rows = std::vector<int>{};
  std::string out_holds;
};

// The row numbers of the sound data set, and so the result of a load that loses nothing.
const std::vector<int> kAllRows = {1, 2, 3, 4};

Outcome ok() {
  return {0, "", kAllRows, ""};
}
// Without rows the failure comes before the table exists, as with a bad file header. A failure at
// the first record passes an empty list instead, because by then the table has been created.
Outcome fatal(const std::string& message, std::optional<std::vector<int>> rows = std::nullopt) {
  return {1, message, rows, ""};
}
// The rows kept when reading stops at the given row: 3 gives 1 and 2, and 1 gives an empty list.
// This relies on the load committing after each row.
std::vector<int> rows_before(int row) {
  std::vector<int> rows;
  for (int r = 1; r < row; ++r) rows.push_back(r);
  return rows;
}

using Damage = std::function<void(DataSetBytes&)>;

// One kind of damage with the two outcomes it must have: sql for the preview run, create for the
// load into a GeoPackage.
struct CorruptCase {
  const char* name;
  Damage damage;
  Outcome sql;
  Outcome create;
};

std::string eof(const char* file) {
  return std::string("Unexpected end of file ") + file + ".";
}
// The form that names a record is expected once rows are being read, the form without one while
// the headers are read.
std::string eof_in(const char* file, int row) {
  return std::string("Unexpected end of file ") + file + " in record " + std::to_string(row) + ".";
}
std::string wrong_record(int row) {
  return "Unexpected record number read from .shp file for record " + std::to_string(row) + ".";
}
const char* const kOutOfSynch = "Out of synch error reading .dbf header.";
// A .dbf header is 32 bytes plus 32 for each field and one terminator byte, so 33 is the length
// without any field. The case that expects this text sets the stored length to 32.
const char* const kNoFields =
    "Short .dbf header in ds.dbf: header length 32, less than the 33 bytes of a header without "
    "fields.";
// The number is 2^32 - 5: the case writes -5 into the record count, and the count is read as
// unsigned.
const char* const kTooManyRecords =
    "Number of records 4294967291 in ds.dbf is more than a data set can hold.";

// The size is captured by value, because the returned function runs later, when the fixture
// prepares the case's files.
Damage cut_shp(std::size_t size) {
  return [size](DataSetBytes& s) { cut_at(s.shp, size); };
}
Damage cut_shx(std::size_t size) {
  return [size](DataSetBytes& s) { cut_at(s.shx, size); };
}
Damage cut_dbf(std::size_t size) {
  return [size](DataSetBytes& s) { cut_at(s.dbf, size); };
}
// A record's content starts 8 bytes after its header; in a PolyLineM its
// part count lies at 36 and its point count at 40.
std::size_t content_of(int row) {
  // Rows count from 1 and the layout's list from 0, so row 2 is shp_records[1].
  return L.shp_records[row - 1] + 8;
}

// A preview is expected to fail only on damage to the headers; where records or index entries are
// damaged it still succeeds, and the load alone meets the damage. A load either stops with status
// 1 and keeps the rows before the damage, or rejects the one bad row and goes on with status 0, as
// with a point count that does not fit: rows 1, 3 and 4 remain.
const std::vector<CorruptCase>& corrupt_cases() {
  // Field damage is placed from byte 32, the first field descriptor: its type is at 11 and its
  // width at 16. The fields need 15 bytes per record, so widening the first from 8 to 255 adds 247
  // and gives the 262 of the expected message.
  static const std::vector<CorruptCase> cases = {
      // .shp truncated at and inside each structure.
      {"ShpEmpty", cut_shp(0), fatal(eof("ds.shp")), fatal(eof("ds.shp"))},
      {"ShpInsideHeader", cut_shp(50), fatal(eof("ds.shp")), fatal(eof("ds.shp"))},
      {"ShpAtFirstRecord", cut_shp(100), ok(), fatal(wrong_record(1), std::vector<int>{})},
      {"ShpInsideRecordHeader", cut_shp(L.shp_records[1] + 6), ok(),
       fatal(eof_in("ds.shp", 2), rows_before(2))},
      {"ShpAtRecordHeader", cut_shp(L.shp_records[2]), ok(),
       fatal(eof_in("ds.shp", 3), rows_before(3))},
      {"ShpInsideContent", cut_shp(content_of(2) + 20), ok(),
       fatal(eof_in("ds.shp", 2), rows_before(2))},
      {"ShpInsideLastContent", cut_shp(content_of(4) + L.shp_content_size - 1), ok(),
       fatal(eof_in("ds.shp", 4), rows_before(4))},
      // .shx truncated: only the entry of the begin row is needed when the
      // .shp is in order.
      {"ShxEmpty", cut_shx(0), fatal(eof("ds.shx")), fatal(eof("ds.shx"))},
      {"ShxInsideHeader", cut_shx(99), fatal(eof("ds.shx")), fatal(eof("ds.shx"))},
      {"ShxWithoutEntries", cut_shx(100), ok(), fatal(eof_in("ds.shx", 1), std::vector<int>{})},
      {"ShxInsideFirstEntry", cut_shx(103), ok(), fatal(eof_in("ds.shx", 1), std::vector<int>{})},
      {"ShxWithFirstEntryOnly", cut_shx(108), ok(), ok()},
      // .dbf truncated.
      {"DbfEmpty", cut_dbf(0), fatal(eof("ds.dbf")), fatal(eof("ds.dbf"))},
      {"DbfInsideHeader", cut_dbf(10), fatal(eof("ds.dbf")), fatal(eof("ds.dbf"))},
      {"DbfAtDescriptors", cut_dbf(32), fatal(kOutOfSynch), fatal(kOutOfSynch)},
      {"DbfInsideDescriptor", cut_dbf(32 + 32 + 11), fatal(kOutOfSynch), fatal(kOutOfSynch)},
      {"DbfAtTerminator", cut_dbf(L.dbf_terminator), fatal(kOutOfSynch), fatal(kOutOfSynch)},
      {"DbfAtFirstRecord", cut_dbf(L.dbf_records[0]), ok(),
       fatal(eof_in("ds.dbf", 1), std::vector<int>{})},
      {"DbfInsideRecord", cut_dbf(L.dbf_records[2] + 5), ok(),
       fatal(eof_in("ds.dbf", 3), rows_before(3))},
      {"DbfWithoutEndMark", cut_dbf(L.dbf_records[3] + L.dbf_record_length), ok(), ok()},

      // Flipped header bytes: the bookkeeping values are reported, not used.
      {"ShpFileCodeFlipped", [](DataSetBytes& s) { flip_byte(s.shp, 3); }, ok(), ok()},
      {"ShpFileLengthFlipped", [](DataSetBytes& s) { flip_byte(s.shp, 24); }, ok(), ok()},
      {"ShxVersionFlipped", [](DataSetBytes& s) { flip_byte(s.shx, 28); }, ok(), ok()},
      {"ShpShapeTypeUnknown", [](DataSetBytes& s) { put_le32(s.shp, 32, 99); },
       fatal("UDT for shape type 99 not defined."), fatal("UDT for shape type 99 not defined.")},
      {"ShpRecordTypeUnknown", [](DataSetBytes& s) { put_le32(s.shp, content_of(3), 2); }, ok(),
       fatal("Unknown shape type(2).", rows_before(3))},
      {"ShpRecordNumberWrong", [](DataSetBytes& s) { put_be32(s.shp, L.shp_records[1], 7); }, ok(),
       fatal(wrong_record(2), rows_before(2))},
      {"DbfVersionFlipped", [](DataSetBytes& s) { flip_byte(s.dbf, 0); }, ok(), ok()},
      {"DbfFieldNameFlipped", [](DataSetBytes& s) { put_byte(s.dbf, 32, '9'); },
       fatal("Field 1 name \"9AME\" is not a valid SQL identifier."),
       fatal("Field 1 name \"9AME\" is not a valid SQL identifier.")},
      {"DbfFieldTypeUnknown", [](DataSetBytes& s) { put_byte(s.dbf, 32 + 11, 'X'); },
       fatal("Support for field type X not implemented."),
       fatal("Support for field type X not implemented.")},
      {"DbfFieldTypeZero", [](DataSetBytes& s) { put_byte(s.dbf, 32 + 11, 0); },
       fatal("Support for field type \\x00 not implemented."),
       fatal("Support for field type \\x00 not implemented.")},
      {"DbfFieldWidthPastRecord", [](DataSetBytes& s) { put_byte(s.dbf, 32 + 16, 255); },
       fatal("Fields of ds.dbf need 262 bytes per record, more than its record length 15."),
       fatal("Fields of ds.dbf need 262 bytes per record, more than its record length 15.")},
      {"DbfTerminatorFlipped", [](DataSetBytes& s) { flip_byte(s.dbf, L.dbf_terminator); },
       fatal(kOutOfSynch), fatal(kOutOfSynch)},

      // Negative and huge counts and lengths.
      {"DbfHeaderLengthHighBit", [](DataSetBytes& s) { put_le16(s.dbf, 8, -32768); },
       fatal(kOutOfSynch), fatal(kOutOfSynch)},
      {"DbfHeaderLengthTooShort", [](DataSetBytes& s) { put_le16(s.dbf, 8, 32); },
       fatal(kNoFields), fatal(kNoFields)},
      {"DbfHeaderLengthHuge", [](DataSetBytes& s) { put_le16(s.dbf, 8, 32767); },
       fatal(kOutOfSynch), fatal(kOutOfSynch)},
      {"DbfRecordLengthLargest", [](DataSetBytes& s) { put_le16(s.dbf, 10, -1); }, ok(),
       fatal(eof_in("ds.dbf", 1), std::vector<int>{})},
      {"DbfRecordLengthShort", [](DataSetBytes& s) { put_le16(s.dbf, 10, 14); },
       fatal("Fields of ds.dbf need 15 bytes per record, more than its record length 14."),
       fatal("Fields of ds.dbf need 15 bytes per record, more than its record length 14.")},
      {"DbfRecordCountPastTheRowNumbers", [](DataSetBytes& s) { put_le32(s.dbf, 4, -5); },
       fatal(kTooManyRecords), fatal(kTooManyRecords)},
      {"DbfRecordCountBeyondFile", [](DataSetBytes& s) { put_le32(s.dbf, 4, kSoundRows + 2); },
       ok(), fatal(eof_in("ds.shp", 5), kAllRows)},
      {"DbfRecordCountHuge", [](DataSetBytes& s) { put_le32(s.dbf, 4, 0x7fffffff); }, ok(),
       fatal(eof_in("ds.shp", 5), kAllRows)},
      {"ShpContentLengthNegative", [](DataSetBytes& s) { put_be32(s.shp, L.shp_records[1] + 4, -1); },
       ok(), fatal("Invalid content length -1 in record 2 of file ds.shp.", rows_before(2))},
      {"ShpContentLengthHuge",
       [](DataSetBytes& s) { put_be32(s.shp, L.shp_records[1] + 4, 0x7fffffff); }, ok(),
       fatal("Invalid content length 2147483647 in record 2 of file ds.shp.", rows_before(2))},
      {"ShpContentLengthPastFile",
       [](DataSetBytes& s) { put_be32(s.shp, L.shp_records[1] + 4, 0x10000000); }, ok(),
       fatal(eof_in("ds.shp", 2), rows_before(2))},
      // The next record's header is then read inside this record's content;
      // the index leads on to it, and the empty record is refused.
      {"ShpContentLengthZero", [](DataSetBytes& s) { put_be32(s.shp, L.shp_records[1] + 4, 0); },
       ok(),
       {0, "", std::vector<int>{1, 3, 4},
        "The gap found before record 3 while reading the .shp file was skipped."}},
      // A record whose counts do not fit its content is refused by the
      // spatial input: the row is rejected and the load goes on.
      {"RecordPointCountHuge", [](DataSetBytes& s) { put_le32(s.shp, content_of(2) + 40, 0x7fffffff); },
       ok(), {0, "", std::vector<int>{1, 3, 4}, "Rejecting row 2"}},
      {"RecordPointCountNegative", [](DataSetBytes& s) { put_le32(s.shp, content_of(2) + 40, -3); },
       ok(), {0, "", std::vector<int>{1, 3, 4}, "Rejecting row 2"}},
      {"RecordPartCountHuge", [](DataSetBytes& s) { put_le32(s.shp, content_of(2) + 36, 0x40000000); },
       ok(), {0, "", std::vector<int>{1, 3, 4}, "Rejecting row 2"}},
      {"RecordPartCountNegative", [](DataSetBytes& s) { put_le32(s.shp, content_of(2) + 36, -1); },
       ok(), {0, "", std::vector<int>{1, 3, 4}, "Rejecting row 2"}},
      {"RecordPartIndexOutside", [](DataSetBytes& s) { put_le32(s.shp, content_of(2) + 44, 1000); },
       ok(), {0, "", std::vector<int>{1, 3, 4}, "Rejecting row 2"}},

      // .shx offsets outside the .shp or pointing backwards. The index is
      // consulted for the begin row and where a record number is wrong.
      {"ShxFirstOffsetPastFile", [](DataSetBytes& s) { point_index_entry(s, 1, 1 << 30); }, ok(),
       fatal(wrong_record(1), std::vector<int>{})},
      {"ShxFirstOffsetNegative", [](DataSetBytes& s) { put_be32(s.shx, 100, -50); }, ok(),
       fatal(wrong_record(1), std::vector<int>{})},
      {"ShxFirstOffsetIntoHeader", [](DataSetBytes& s) { point_index_entry(s, 1, 0); }, ok(),
       fatal(wrong_record(1), std::vector<int>{})},
      {"ShxLaterOffsetPastFile", [](DataSetBytes& s) { point_index_entry(s, 3, 1 << 30); }, ok(),
       ok()},
      {"GapAndOffsetBackwards",
       [](DataSetBytes& s) {
         // The bytes go in where record 3 began, so the reader finds no record header with number
         // 3 there and has to turn to the index.
         insert_bytes(s.shp, L.shp_records[2], 12);
         // Leads back to record 1, whose number is not 3. The load must stop here and not read
         // earlier rows a second time.
         point_index_entry(s, 3, static_cast<std::int64_t>(L.shp_records[0]));
       },
       ok(), fatal(wrong_record(3), rows_before(3))},
      {"GapAndOffsetPastFile",
       [](DataSetBytes& s) {
         insert_bytes(s.shp, L.shp_records[2], 12);
         // The same gap, but the entry points far behind the end of the file, so the index cannot
         // lead to record 3 either.
         point_index_entry(s, 3, 1 << 30);
       },
       ok(), fatal(wrong_record(3), rows_before(3))},
      {"GapWithSoundIndex",
       [](DataSetBytes& s) {
         // With an index that matches the moved records the same gap is harmless: all rows load,
         // and standard output mentions what was skipped.
         insert_bytes(s.shp, L.shp_records[2], 12);
         // Records 3 and 4 lie behind the gap and move by 12 bytes; the entries of 1 and 2 stay as
         // they are.
         for (int r = 3; r <= kSoundRows; ++r)
           point_index_entry(s, r, static_cast<std::int64_t>(L.shp_records[r - 1] + 12));
       },
       ok(),
       {0, "", kAllRows, "The gap found before record 3 while reading the .shp file was skipped."}},

      // Field widths 0 and 255.
      {"FieldWidthZero",
       [](DataSetBytes& s) { s = sound_data_set_with_field({"EMPTY", 'C', 0, 0}, ""); }, ok(), ok()},
      {"FieldWidth255",
       [](DataSetBytes& s) { s = sound_data_set_with_field({"WIDE", 'C', 255, 0}, "wide"); }, ok(),
       ok()},

      // A .prj of 1 MB: only its first 2049 bytes are read, up to their last
      // "]"; the server's text for SRID 0 is UNKNOWN.
      {"PrjOfOneMegabyte",
       [](DataSetBytes& s) {
         // The second "]" lies more than a million bytes in, far behind the part that is read, so
         // the text ends at "[UNKNOWN]" and matches. Were the whole file read, the text would run
         // on to the end of GEOGCS and no longer match.
         s.prj = "[UNKNOWN]" + std::string(1 << 20, ' ') + "GEOGCS[\"WGS 84\"]";
       },
       ok(), ok()},
      {"PrjOfOneMegabyteWithoutBracket",
       [](DataSetBytes& s) { s.prj = std::string(1 << 20, '['); }, ok(),
       {1, "", std::nullopt, "Coordinate system mismatch ... exiting."}},
  };
  return cases;
}

// Takes the output of either mode. The rows are not checked here, because a preview makes no
// table.
void expect_outcome(const CommandResult& result, const Outcome& expected) {
  EXPECT_EQ(result.exit_code, expected.exit_code) << result.out << result.err;
  // The text ahead of the stop notice is compared whole, so an additional message fails the case.
  // A run that expects no message must have written nothing before the notice.
  EXPECT_EQ(before_stop_notice(result.err),
            expected.message.empty() ? "" : "\n" + expected.message + "\n");
  // With out_holds left empty, find returns 0 and the check passes for whatever the run printed.
  EXPECT_NE(result.out.find(expected.out_holds), std::string::npos) << result.out;
}

// Keeps GoogleTest from printing the raw bytes of the struct, which holds function objects and
// strings.
void PrintTo(const CorruptCase& c, std::ostream* os) {
  *os << c.name;
}

// Each test has a fixture and a directory of its own, so the preview and the load of one case do
// not see each other's files.
class CorruptData : public testing::TestWithParam<CorruptCase> {
 protected:
  void SetUp() override {
    // The damage works on a new sound set in memory and the files are written afterwards, so
    // nothing carries over from one case to the next.
    DataSetBytes set = sound_data_set();
    GetParam().damage(set);
    write_data_set_bytes(dir.file("ds"), set);
  }
  TempDir dir;
};

TEST_P(CorruptData, PreviewOutcome) {
  // The run starts inside the directory, so the relative name ds finds the three files and the
  // messages show ds.shp and not a full path.
  expect_outcome(run_mapfeed({"-o", "sql", "-l", "t,g", "-f", "ds"}, dir.path.string()),
                 GetParam().sql);
}

TEST_P(CorruptData, LoadKeepsTheCommittedRows) {
  const Outcome& expected = GetParam().create;
  // The last option, -c 1, commits after each row. With a larger interval, rows read before the
  // damage could still be uncommitted when the run stops, and the expected lists would no longer
  // hold.
  expect_outcome(run_mapfeed({"-o", "create", "-l", "t,g", "-f", "ds", "-D", "db", "-c", "1"},
                             dir.path.string()),
                 expected);
  // Both sides are optional, so a case that expects no table fails if one was made, even an empty
  // one.
  EXPECT_EQ(sound_rows_in(dir.file("db.gpkg")), expected.rows);
  // The package is checked where a table is expected, also after a fatal stop: an aborted load
  // must still leave a well-formed file.
  if (expected.rows) {
    EXPECT_EQ(gpkg_problems(dir.file("db.gpkg")), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptData, testing::ValuesIn(corrupt_cases()),
                         [](const testing::TestParamInfo<CorruptCase>& info) {
                           // GoogleTest accepts letters, digits and underscores here, and two
                           // cases may not share a name.
                           return std::string(info.param.name);
                         });

}  // namespace
