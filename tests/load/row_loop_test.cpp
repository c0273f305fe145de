#include "load/row_loop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "cli/run_settings.hpp"
#include "driver/database_run.hpp"
#include "load/insert_binding.hpp"
#include "load/sql_error_policies.hpp"
#include "load/stop_notice.hpp"
#include "sqlclient/sqlcodes.hpp"
#include "support/fatal_capture.hpp"
#include "support/in_process_run.hpp"
#include "support/output_capture.hpp"
#include "support/recording_engine.hpp"
#include "support/shapefile_writer.hpp"

namespace {

// What one load did.
struct LoadOutcome {
  std::string fatal;    // the fatal message, "" when the load returned
  std::string console;  // standard output
  std::string log;      // the log, stamps replaced by "@"
};

LoadOutcome load(InProcessRun& run) {
  run.start();
  OutputCapture output;
  LoadOutcome outcome;
  outcome.fatal = fatal_message_of([&run] {
    bind_insert_statement(run.buffers);
    load_rows(run.buffers, run.code_page, false_m);
    release_load_resources(run.buffers);
  });
  outcome.log = output.log();
  outcome.console = output.console();
  return outcome;
}

// The transaction and insert calls in order, as short words, with runs of
// one word folded: "begin lock exec*10 commit".
std::string call_summary() {
  // First pass: each recorded call becomes one word by its prefix or its whole text. Second pass:
  // neighbours that are equal are folded into one word with a count.
  std::vector<std::string> words;
  for (const std::string& call : recording.calls) {
    std::string word;
    if (call.rfind("immediate LOCK TABLE", 0) == 0)
      word = "lock";
    else if (call.rfind("execute INSERT", 0) == 0)
      word = "exec";
    else if (call.rfind("put ", 0) == 0)
      word = "put";
    else if (call.rfind("open ", 0) == 0)
      word = "open";
    else if (call == "begin" || call == "commit" || call == "flush" || call == "close" ||
             call == "rollback")
      word = call;
    // Calls that match no pattern, such as "prepare INSERT" or "execute SELECT MAX", leave the
    // word empty and drop out, so the summaries hold only what matters for transactions and
    // inserts.
    if (!word.empty()) words.push_back(word);
  }
  std::string summary;
  for (std::size_t i = 0; i < words.size();) {
    // The inner loop accepts words[i] itself at once, so run_end ends at least one past i and the
    // outer loop moves on each time.
    std::size_t run_end = i;
    while (run_end < words.size() && words[run_end] == words[i]) ++run_end;
    if (!summary.empty()) summary += ' ';
    summary += words[i];
    // A single word gets no count: five inserts, a commit and one more insert give "exec*5 commit
    // exec".
    if (run_end - i > 1) summary += "*" + std::to_string(run_end - i);
    i = run_end;
  }
  return summary;
}

std::vector<TestShape> points(int count) {
  std::vector<TestShape> shapes;
  for (int i = 0; i < count; ++i)
    shapes.push_back(make_point(shape_type::point, {1.0 * i, 2.0 * i}));
  return shapes;
}

// Field ID holds the file's row number, from 1 to count. It is a number field 6 wide, so row 6 is
// bound as the text "'     6'", which shows which file row a recorded row came from.
TestTable numbered_table(int count) {
  TestTable table;
  table.fields = {{"ID", 'N', 6, 0}};
  for (int i = 1; i <= count; ++i) table.rows.push_back({std::to_string(i)});
  return table;
}

// The console text of the messages; with the stamp "@ ", their log text.
std::string lines(std::initializer_list<std::string> messages, const std::string& stamp = "") {
  // Each message has a newline before and after it, so two in a row are separated by a blank line.
  // The stamp goes between the leading newline and the message.
  std::string text;
  for (const std::string& message : messages) text += "\n" + stamp + message + "\n";
  return text;
}

// One way of loading the same 25 rows with a commit interval of 10, and the engine calls and
// console text it must give.
struct CommitCase {
  const char* name;
  // True makes the test script the connect state 01I01, which turns on the begin and commit calls.
  bool logged;
  bool insert_cursor;
  std::int32_t begin;  // 0: not given
  std::string calls;
  std::string console;
};

// With 25 rows the pieces are 10, 10 and 5. Starting from row 6 leaves 20 rows, two full pieces,
// after which a third transaction is begun and committed with no insert in it; the messages still
// count in file rows, 15 and 25. Without transactions the interval only sets the progress messages
// and, with an insert cursor, the flushes. A logged cursor load opens and closes its cursor in
// every transaction, an unlogged one keeps it open to the end.
const CommitCase kCommitCases[] = {
    {"logged", true, false, 0,
     "begin lock exec*10 commit begin lock exec*10 commit begin lock exec*5 commit",
     lines({"Beginning transaction.", "Committing after row 10 of 25.",
            "Committing after row 20 of 25.", "Committing work.", "Inserted 25 row(s).",
            "Rejected 0 row(s)."})},
    {"logged_from_row_6", true, false, 6,
     "begin lock exec*10 commit begin lock exec*10 commit begin lock commit",
     lines({"Beginning transaction.", "Committing after row 15 of 25.",
            "Committing after row 25 of 25.", "Committing work.", "Inserted 20 row(s).",
            "Rejected 0 row(s)."})},
    {"unlogged", false, false, 0, "lock exec*25",
     lines({"Inserted row 10 of 25.", "Inserted row 20 of 25.", "Inserted 25 row(s).",
            "Rejected 0 row(s)."})},
    {"logged_insert_cursor", true, true, 0,
     "begin open lock put*10 flush close commit begin open lock put*10 flush close commit begin "
     "open lock put*5 flush close commit",
     lines({"Beginning transaction.", "Committing after row 10 of 25.",
            "Committing after row 20 of 25.", "Committing work.", "Inserted 25 row(s).",
            "Rejected 0 row(s)."})},
    {"unlogged_insert_cursor", false, true, 0,
     "open lock put*10 flush put*10 flush put*5 flush close",
     lines({"Inserted row 10 of 25.", "Inserted row 20 of 25.", "Inserted 25 row(s).",
            "Rejected 0 row(s)."})},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommitCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CommitCase& c, std::ostream* out) {
  *out << c.name;
}

class CommitPoints : public testing::TestWithParam<CommitCase> {};

// The calls are compared as a whole string, so a commit that moves by one row, or a lock taken
// before begin or open, fails the case.
TEST_P(CommitPoints, CutTheLoadIntoPieces) {
  const CommitCase& c = GetParam();
  InProcessRun run;
  write_data_set(run.base, shape_type::point, points(25), numbered_table(25));
  run_settings.commit_interval = 10;
  run_settings.insert_cursor = c.insert_cursor;
  run_settings.begin_row = c.begin;
  // The row number and its flag are separate settings, and both have to agree: 0 in the table
  // stands for a run without a begin row.
  run_settings.begin_row_given = c.begin != 0;
  if (c.logged) recording.connect_state = "01I01";
  const LoadOutcome outcome = load(run);
  EXPECT_EQ(outcome.fatal, "");
  EXPECT_EQ(call_summary(), c.calls);
  EXPECT_EQ(outcome.console, c.console);
  ASSERT_FALSE(recording.rows.empty());
  EXPECT_EQ(recording.rows.front()[0], "1");  // se_row_id starts at 1 whatever the begin row
  EXPECT_EQ(recording.rows.front()[1], c.begin == 0 ? "'     1'" : "'     6'");
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommitPoints, testing::ValuesIn(kCommitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 5 of 6 fails with a unique violation. Its number is not given to the next row: the recorded
// rows carry 1 to 4 and then 6, so se_row_id stays in step with the file.
TEST(RowLoop, RejectedRowKeepsItsRowNumberAndCountsOnce) {
  InProcessRun run;
  write_data_set(run.base, shape_type::point, points(6), numbered_table(6));
  run_settings.commit_interval = 5;
  recording.connect_state = "01I01";
  // The last argument picks the fifth INSERT as the one to fail; the calls before and after it
  // succeed.
  script_error("execute INSERT", kSqlUniqueViolation, {{kSqlUniqueViolation, "23505", "duplicate"}},
               5);
  const LoadOutcome outcome = load(run);
  EXPECT_EQ(outcome.fatal, "");
  // The rejected row counts toward the commit interval.
  EXPECT_EQ(call_summary(), "begin lock exec*5 commit begin lock exec commit");
  ASSERT_EQ(recording.rows.size(), 5u);
  EXPECT_EQ(recording.rows[3][0], "4");
  EXPECT_EQ(recording.rows[4][0], "6");
  EXPECT_NE(outcome.console.find("\nRejecting row 5 ...\n\n  -268: duplicate\n"),
            std::string::npos);
  EXPECT_NE(outcome.console.find("\nInserted 5 row(s).\n\nRejected 1 row(s).\n"),
            std::string::npos);
}

// Appending goes on from the largest se_row_id in the table: 250 gives 251 for the first new row.
// MAX over an empty table is NULL, and the numbers then start at 1.
TEST(RowLoop, AppendContinuesTheRowNumbers) {
  for (const char* largest : {"250", "NULL"}) {
    SCOPED_TRACE(largest);
    // A new run for each value: the check for exactly two recorded rows holds only if the previous
    // pass has left none behind.
    InProcessRun run;
    write_data_set(run.base, shape_type::point, points(2), numbered_table(2));
    run_settings.mode = "append";
    // The scripted reply is matched by the text of the query, so a change in how the load words it
    // has to be made here too.
    script_row("execute SELECT MAX(se_row_id) FROM t;", {largest});
    const LoadOutcome outcome = load(run);
    EXPECT_EQ(outcome.fatal, "");
    ASSERT_EQ(recording.rows.size(), 2u);
    EXPECT_EQ(recording.rows[0][0], std::string(largest) == "NULL" ? "1" : "251");
  }
}

// 2147483646 plus two rows would be 2147483648, one past the largest 32-bit integer, though the
// first row alone would still fit. The run must end before any row is inserted, not after the
// first.
TEST(RowLoop, RowNumbersThatWouldPassTheLargestIntegerEndTheRun) {
  InProcessRun run;
  write_data_set(run.base, shape_type::point, points(2), numbered_table(2));
  run_settings.mode = "append";
  script_row("execute SELECT MAX(se_row_id) FROM t;", {"2147483646"});
  const LoadOutcome outcome = load(run);
  EXPECT_EQ(outcome.fatal, "Row numbers of table t would pass 2147483647.");
  EXPECT_TRUE(recording.rows.empty());
}

// A .dbf without fields still has records. The statement then has two placeholders, one for
// se_row_id and one for the geometry.
TEST(RowLoop, TableWithoutFieldsBindsRowNumberAndGeometryOnly) {
  InProcessRun run;
  TestTable table;
  table.rows = {{}, {}};
  write_data_set(run.base, shape_type::point, points(2), table);
  EXPECT_EQ(load(run).fatal, "");
  ASSERT_EQ(recording.rows.size(), 2u);
  EXPECT_EQ(recording.rows[1].size(), 2u);
  EXPECT_EQ(recording.rows[1][0], "2");
  const std::string insert = recorded_calls_containing("prepare INSERT INTO t").at(0);
  // The VALUES clause is the last line of the statement, so cutting after the last newline leaves
  // just the placeholders.
  EXPECT_EQ(insert.substr(insert.rfind('\n') + 1), "VALUES(?,?);");
}

TEST(RowLoop, BindsEachAttributeTypeWithItsNull) {
  InProcessRun run;
  TestTable table;
  table.fields = {{"NAME", 'C', 4, 0},
                  {"NUM", 'N', 5, 0},
                  {"FLT", 'F', 6, 2},
                  {"DAY", 'D', 8, 0},
                  {"OK", 'L', 1, 0}};
  const char* logical = "TtYyFfNn? ";
  for (int i = 0; logical[i] != '\0'; ++i) {
    table.rows.push_back(i == 0   ? std::vector<std::string>{"AB", "12", "1.50", "20170131", "T"}
                         : i == 1 ? std::vector<std::string>{"", "", "", "", "t"}
                                  : std::vector<std::string>{"    ", "  ", "-0.5", "19991231",
                                                             std::string(1, logical[i])});
  }
  write_data_set(run.base, shape_type::point, points(10), table);
  const LoadOutcome outcome = load(run);
  EXPECT_EQ(outcome.fatal, "");
  ASSERT_EQ(recording.rows.size(), 10u);
  const std::vector<std::string> first(recording.rows[0].begin(), recording.rows[0].end() - 1);
  EXPECT_EQ(first,
            (std::vector<std::string>{"1", "'AB'", "'   12'", "'  1.50'", "2017-01-31", "true"}));
  const std::vector<std::string> second(recording.rows[1].begin(), recording.rows[1].end() - 1);
  EXPECT_EQ(second, (std::vector<std::string>{"2", "NULL", "NULL", "NULL", "NULL", "true"}));
  const char* expected[] = {"true",  "true",  "true",  "true", "false",
                            "false", "false", "false", "NULL", "NULL"};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(logical[i]);
    EXPECT_EQ(recording.rows[static_cast<std::size_t>(i)][5], expected[i]);
  }
  EXPECT_EQ(recording.rows[2][1], "NULL");  // blanks only
  EXPECT_EQ(recording.rows[2][2], "NULL");
}

// Asterisks in a number field and zeros in a date field are how dBASE
// writers mark a missing value; the other shapefile readers take them as
// NULL, and a value bound as text would reject the whole row.
TEST(RowLoop, MissingValueMarksAreNull) {
  InProcessRun run;
  TestTable table;
  table.fields = {{"NUM", 'N', 9, 0}, {"FLT", 'F', 6, 2}, {"DAY", 'D', 8, 0}};
  // A field is NULL when it holds nothing but blanks and asterisks, or for a date nothing but
  // blanks and zeros. The third row shows the limit: "**1" and "1.5*" have other characters too
  // and are bound as they stand, for the engine to judge.
  table.rows = {{"*********", "  ****", "00000000"},
                {"   *", "******", "       0"},
                {"**1", "1.5*", "20000101"}};
  write_data_set(run.base, shape_type::point, points(3), table);
  EXPECT_EQ(load(run).fatal, "");
  ASSERT_EQ(recording.rows.size(), 3u);
  const std::vector<std::vector<std::string>> expected = {
      {"NULL", "NULL", "NULL"},
      {"NULL", "NULL", "NULL"},
      {"'      **1'", "'  1.5*'", "2000-01-01"}};
  for (std::size_t row = 0; row < expected.size(); ++row) {
    SCOPED_TRACE(row);
    // Drops the row number in front and the payload at the end.
    EXPECT_EQ(
        std::vector<std::string>(recording.rows[row].begin() + 1, recording.rows[row].end() - 1),
        expected[row]);
  }
}

// The engine converts texts from the runtime's client code page; converting
// here as well would convert them twice.
TEST(RowLoop, CharacterFieldsAreBoundAsStoredWhateverTheCodePage) {
  for (const int language_driver : {0x57, 0x00}) {
    SCOPED_TRACE(language_driver);
    InProcessRun run;
    TestTable table;
    table.fields = {{"NAME", 'C', 12, 0}};
    // The text is 12 bytes long and fills the field, so no padding blurs the comparison. The blank
    // after \xE9 also ends the hex escape, which would swallow a following hex digit.
    table.rows = {{"caf\xE9 au lait"}};
    table.language_driver = language_driver;
    write_data_set(run.base, shape_type::point, points(1), table);
    EXPECT_EQ(load(run).fatal, "");
    ASSERT_EQ(recording.rows.size(), 1u);
    EXPECT_EQ(recording.rows[0][1], "'caf\xE9 au lait'");
  }
}

TEST(RowLoop, CharacterFieldOfZeroBytesIsNull) {
  InProcessRun run;
  TestTable table;
  table.fields = {{"NAME", 'C', 4, 0}};
  table.rows = {{"ABCD"}};
  std::vector<unsigned char> dbf = dbf_file_bytes(table);
  // The one record starts after the 32-byte file header, one 32-byte field descriptor and the
  // terminator byte. Its first byte is the deletion flag, so the field starts at record + 1.
  const std::size_t record = 32 + 32 + 1;
  std::memset(&dbf[record + 1], 0, 4);
  write_data_set(run.base, shape_type::point, points(1), table);
  // This has to follow write_data_set(), which writes a sound .dbf under the same name.
  write_file_bytes(run.base + ".dbf", dbf);
  EXPECT_EQ(load(run).fatal, "");
  ASSERT_EQ(recording.rows.size(), 1u);
  EXPECT_EQ(recording.rows[0][1], "NULL");
}

TEST(RowLoop, DateThatDoesNotConvertRejectsTheRow) {
  InProcessRun run;
  TestTable table;
  table.fields = {{"DAY", 'D', 8, 0}, {"NUM", 'N', 3, 0}};
  table.rows = {{"20170231", "1"}, {"20170228", "2"}};
  write_data_set(run.base, shape_type::point, points(2), table);
  const LoadOutcome outcome = load(run);
  EXPECT_EQ(outcome.fatal, "");
  EXPECT_EQ(outcome.console,
            lines({"Rejecting row 1 ...\n\n -1218: Value '20170231' of date field DAY is not a "
                   "date of the form yyyymmdd",
                   "Row 1 was rejected for field DAY, value '20170231'.", "Inserted 1 row(s).",
                   "Rejected 1 row(s)."}));
  ASSERT_EQ(recording.rows.size(), 1u);
  EXPECT_EQ(recording.rows[0][0], "2");
}

// With an insert cursor a row that does not convert is not skipped as in the test above; it ends
// the load with advice to run without the cursor.
TEST(RowLoop, DateThatDoesNotConvertEndsAnInsertCursorLoad) {
  InProcessRun run;
  TestTable table;
  table.fields = {{"DAY", 'D', 8, 0}};
  table.rows = {{"2017013x"}};
  write_data_set(run.base, shape_type::point, points(1), table);
  run_settings.insert_cursor = true;
  EXPECT_EQ(load(run).fatal, "Ending load job ... re-try loading without -ic flag.");
}

TEST(RowLoop, FieldFaultsEndTheRun) {
  const struct {
    char type;
    // A std::string, because one case is a single zero byte, which a C string could not carry.
    std::string text;
    const char* message;
  } cases[] = {
      {'L', "X", "Unexpected logical value 'X'"},
      {'L', "1", "Unexpected logical value '1'"},
      // A byte that would cut the message short or reach the terminal raw.
      {'L', std::string(1, '\0'), "Unexpected logical value '\\x00'"},
      {'L', "\xC4", "Unexpected logical value '\\xC4'"},
      {'M', "1", "Support for field type M not implemented."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    InProcessRun run;
    TestTable table;
    table.fields = {{"F", c.type, 1, 0}};
    table.rows = {{c.text}};
    write_data_set(run.base, shape_type::point, points(1), table);
    run_settings.mode = "append";
    EXPECT_EQ(load(run).fatal, c.message);
  }
}

// The little-endian double at `offset` of a recorded geometry payload.
double payload_double(const std::string& value, std::size_t offset) {
  double result;
  // Skips the "bytes:" prefix of the recorder, so offsets count from the start of the payload. The
  // copy avoids a misaligned read, and takes the bytes in the machine's own order, which must be
  // little-endian.
  std::memcpy(&result, value.data() + std::strlen("bytes:") + offset, sizeof result);
  return result;
}

TEST(RowLoop, PayloadCarriesFormatWordSridAndTheRecord) {
  InProcessRun run;
  write_data_set(run.base, shape_type::point, {make_point(shape_type::point, {3.5, -4.25})},
                 numbered_table(1));
  run_settings.srid = 26;
  EXPECT_EQ(load(run).fatal, "");
  ASSERT_EQ(recording.rows.size(), 1u);
  // The length 18 is given because the text contains zero bytes: 6 for "bytes:", 4 for the format
  // word, 4 for SRID 26 (0x1a, low byte first) and 4 for shape type 1.
  const std::string expected_prefix =
      std::string("bytes:\x00\x00\x04\x00\x1a\x00\x00\x00\x01\x00\x00\x00", 18);
  const std::string& payload = recording.rows[0].back();
  // After the prefix come 8 bytes of format word and SRID and the 20 content bytes of a point: a
  // 4-byte type and two doubles. The 8-byte record header of the .shp is not sent.
  ASSERT_EQ(payload.size(), 6u + 8 + 20);
  EXPECT_EQ(payload.substr(0, 18), expected_prefix);
  EXPECT_EQ(payload_double(payload, 12), 3.5);
  EXPECT_EQ(payload_double(payload, 20), -4.25);
}

// The floor is -1e39 and is itself still accepted: -1e40 becomes false_m, while -1e39, -1e38 and
// NaN, which compares as not less, pass unchanged.
TEST(RowLoop, MeasuresBelowTheFloorTakeFalseM) {
  InProcessRun run;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<TestShape> shapes;
  for (const double m : {-1e40, -1e39, -1e38, nan}) {
    shapes.push_back(make_point(shape_type::point_m, {1, 2, 0, m}));
  }
  shapes.push_back(
      make_shape(shape_type::polyline_z, {{{0, 0, 1, -1e40}, {1, 1, 2, 5}, {2, 2, 3, -2e40}}}));
  write_data_set(run.base, shape_type::point_m, shapes, numbered_table(5));
  false_m = 7.5;
  const LoadOutcome outcome = load(run);
  EXPECT_EQ(outcome.fatal, "");
  ASSERT_EQ(recording.rows.size(), 5u);
  // The M of a PointM follows the 8 leading payload bytes, the 4-byte type and the two
  // coordinates.
  const std::size_t point_m = 8 + 20;
  EXPECT_EQ(payload_double(recording.rows[0].back(), point_m), 7.5);
  EXPECT_EQ(payload_double(recording.rows[1].back(), point_m), -1e39);
  EXPECT_EQ(payload_double(recording.rows[2].back(), point_m), -1e38);
  EXPECT_TRUE(std::isnan(payload_double(recording.rows[3].back(), point_m)));
  // PolyLineZ, 1 part, 3 points: M range at 60 + 4 + 72, M values from 76 + 4 + 72.
  const std::string& line = recording.rows[4].back();
  EXPECT_EQ(payload_double(line, 8 + 136), -2e40);  // Mmin is sent as read
  EXPECT_EQ(payload_double(line, 8 + 152), 7.5);
  EXPECT_EQ(payload_double(line, 8 + 160), 5);
  EXPECT_EQ(payload_double(line, 8 + 168), 7.5);
  // The elements are spelled as std::string so that auto deduces the initializer_list that lines()
  // takes. There is one message for each replaced measure, with the point's index in its shape
  // counted from 0.
  const auto messages = {
      std::string("m value -1e+40 at 0 is less than -1e+39, using the spatial reference system "
                  "falsem 7.5 instead"),
      std::string("m value -1e+40 at 0 is less than -1e+39, using the spatial reference system "
                  "falsem 7.5 instead"),
      std::string("m value -2e+40 at 2 is less than -1e+39, using the spatial reference system "
                  "falsem 7.5 instead"),
      std::string("Inserted 5 row(s)."), std::string("Rejected 0 row(s).")};
  EXPECT_EQ(outcome.console, lines(messages));
  const std::string logged = lines(messages, "@ ");
  ASSERT_GE(outcome.log.size(), logged.size());
  // The log starts with the prepared statement, so only its tail is compared with the messages.
  EXPECT_EQ(outcome.log.substr(outcome.log.size() - logged.size()), logged);
  EXPECT_EQ(outcome.log.rfind("\n@ Preparing INSERT INTO t statement ...\n\nINSERT INTO t\n", 0),
            0u);
}

TEST(RowLoop, GeometryBufferGrowsToTwiceAPayloadThatDoesNotFit) {
  const struct {
    TestShape shape;
    std::int32_t capacity;
  } cases[] = {
      // 40 + 16 * 2045 content bytes: a payload of exactly 32,768.
      {make_shape(shape_type::multipoint, {std::vector<TestPoint>(2045)}), 32768},
      // 48 + 16 * 2497 content bytes: a payload of 40,008.
      {make_shape(shape_type::polyline, {std::vector<TestPoint>(2497)}), 80016},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    InProcessRun run;
    write_data_set(run.base, c.shape.type, {c.shape}, numbered_table(1));
    EXPECT_EQ(load(run).fatal, "");
    EXPECT_EQ(run.buffers.geometry_capacity, c.capacity);
  }
}

// All four measures lie below the floor, yet none may be replaced, since the count that locates
// them does not match the content.
TEST(RowLoop, MeasuresOutsideTheContentAreLeftAlone) {
  InProcessRun run;
  const TestShape shape =
      make_shape(shape_type::polygon_m,
                 {{{0, 0, 0, -1e40}, {1, 0, 0, -1e40}, {1, 1, 0, -1e40}, {0, 0, 0, -1e40}}});
  ShapeFiles files = shape_file_bytes(shape_type::polygon_m, {shape});
  // NumPoints 5 where 4 are stored: the last M value would lie past the content.
  files.shp[100 + 8 + 40] = 5;
  write_data_set(run.base, shape_type::polygon_m, {shape}, numbered_table(1));
  write_file_bytes(run.base + ".shp", files.shp);
  const LoadOutcome outcome = load(run);
  EXPECT_EQ(outcome.fatal, "");
  EXPECT_EQ(outcome.console, lines({"Inserted 1 row(s).", "Rejected 0 row(s)."}));
  ASSERT_EQ(recording.rows.size(), 1u);
  const std::string& payload = recording.rows[0].back();
  // Past the prefix and the 8 leading bytes, the payload must equal the file from the end of the
  // first record header.
  EXPECT_EQ(payload.substr(6 + 8), std::string(files.shp.begin() + 108, files.shp.end()));
}

// A data set of 6 points whose .shp and .shx a test then damages.
struct DamagedCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; they work on
  // the bytes before these are written to disk.
  void (*damage)(ShapeFiles& files, std::vector<unsigned char>& dbf);
  std::string fatal;  // with "<base>" for the data set's base path
  // Compared only when `fatal` is empty.
  std::string console;
};

// Byte offset of record r (from 1) in the undamaged .shp: 28 bytes each.
std::size_t record_at(int row) {
  // The file header takes 100 bytes, and each record an 8-byte header and 20 bytes of content, so
  // record 3 starts at 156.
  return 100 + 28 * static_cast<std::size_t>(row - 1);
}

// Overwrites four bytes with the value, high byte first, as record headers and .shx entries store
// it. The shift works on the unsigned form, so -8 is written as FF FF FF F8. The four bytes must
// already exist in the vector.
void put_be_int32(std::vector<unsigned char>& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + static_cast<std::size_t>(i)] =
        static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (24 - 8 * i));
  }
}

// Except for the gap, which the index bridges, every kind of damage ends the run. An .shp cut at
// record_at(6) + 6 keeps 6 of the 8 header bytes; cut at + 20, it keeps 12 of the 20 content
// bytes.
const DamagedCase kDamagedCases[] = {
    {"stray_bytes_before_record_5",
     [](ShapeFiles& files, std::vector<unsigned char>&) {
       // Six stray bytes, an even number, because the .shx counts offsets in 16-bit words.
       files.shp.insert(files.shp.begin() + static_cast<long>(record_at(5)), 6, 0xEE);
       for (int row = 5; row <= 6; ++row) {
         // The entries of the records behind the gap move along: record 5, once at byte 212, is
         // now at 218, stored as 109.
         put_be_int32(files.shx, 100 + 8 * static_cast<std::size_t>(row - 1),
                      static_cast<std::int32_t>((record_at(row) + 6) / 2));
       }
     },
     "",
     lines({"The gap found before record 5 while reading the .shp file was skipped.",
            "Inserted 6 row(s).", "Rejected 0 row(s)."})},
    {"record_number_wrong_index_points_at_it",
     [](ShapeFiles& files, std::vector<unsigned char>&) {
       // The index still leads to this very record, so there is no better place to read from and
       // the number 9 stays wrong.
       put_be_int32(files.shp, record_at(3), 9);
     },
     "Unexpected record number read from .shp file for record 3.", ""},
    {"index_leads_to_another_record",
     [](ShapeFiles& files, std::vector<unsigned char>&) {
       put_be_int32(files.shp, record_at(3), 9);
       // Entry 3 starts at byte 116 of the .shx. It now leads to a sound record, but to number 4
       // where 3 is wanted.
       put_be_int32(files.shx, 100 + 16, static_cast<std::int32_t>(record_at(4) / 2));
     },
     "Unexpected record number read from .shp file for record 3.", ""},
    {"index_points_outside_the_file",
     [](ShapeFiles& files, std::vector<unsigned char>&) {
       // Record 3 needs the wrong number as well as the bad index entry. For the first record, as
       // the next case shows, a bad entry alone ends the run.
       put_be_int32(files.shp, record_at(3), 9);
       put_be_int32(files.shx, 100 + 16, 0x7ffffff0);
     },
     "Unexpected record number read from .shp file for record 3.", ""},
    {"first_index_entry_points_outside_the_file",
     [](ShapeFiles& files, std::vector<unsigned char>&) { put_be_int32(files.shx, 100, -8); },
     "Unexpected record number read from .shp file for record 1.", ""},
    {"shp_ends_inside_a_record_header",
     [](ShapeFiles& files, std::vector<unsigned char>&) { files.shp.resize(record_at(6) + 6); },
     "Unexpected end of file <base>.shp in record 6.", ""},
    {"shp_ends_inside_a_content",
     [](ShapeFiles& files, std::vector<unsigned char>&) { files.shp.resize(record_at(6) + 20); },
     "Unexpected end of file <base>.shp in record 6.", ""},
    {"negative_content_length",
     [](ShapeFiles& files, std::vector<unsigned char>&) {
       // The content length follows the 4-byte record number and counts 16-bit words.
       put_be_int32(files.shp, record_at(2) + 4, -4);
     },
     "Invalid content length -4 in record 2 of file <base>.shp.", ""},
    {"content_length_past_32_bits",
     [](ShapeFiles& files, std::vector<unsigned char>&) {
       // As bytes this is 4294967294, more than a signed 32-bit integer holds, so the length is
       // refused as invalid.
       put_be_int32(files.shp, record_at(2) + 4, 0x7fffffff);
     },
     "Invalid content length 2147483647 in record 2 of file <base>.shp.", ""},
    {"content_length_past_the_end_of_the_file",
     [](ShapeFiles& files, std::vector<unsigned char>&) {
       // As bytes this is 536870912, which does fit, so the length is accepted and the fault shows
       // up as the end of the file.
       put_be_int32(files.shp, record_at(2) + 4, 0x10000000);
     },
     "Unexpected end of file <base>.shp in record 2.", ""},
    {"dbf_ends_inside_a_record",
     [](ShapeFiles&, std::vector<unsigned char>& dbf) { dbf.resize(dbf.size() - 4); },
     "Unexpected end of file <base>.dbf in record 6.", ""},
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedFiles : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFiles, EndTheRunOrSkipTheGap) {
  const DamagedCase& c = GetParam();
  InProcessRun run;
  ShapeFiles files = shape_file_bytes(shape_type::point, points(6));
  std::vector<unsigned char> dbf = dbf_file_bytes(numbered_table(6));
  c.damage(files, dbf);
  write_file_bytes(run.base + ".shp", files.shp);
  write_file_bytes(run.base + ".shx", files.shx);
  write_file_bytes(run.base + ".dbf", dbf);
  const LoadOutcome outcome = load(run);
  std::string fatal = c.fatal;
  // The base path is known only once the run exists, so the table carries a mark, 6 characters
  // long, that is replaced here.
  if (const std::size_t at = fatal.find("<base>"); at != std::string::npos) {
    fatal.replace(at, 6, run.base);
  }
  EXPECT_EQ(outcome.fatal, fatal);
  if (fatal.empty()) {
    EXPECT_EQ(outcome.console, c.console);
    // A run that skips the gap must lose no record.
    EXPECT_EQ(recording.rows.size(), 6u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFiles, testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The connection goes while a COMMIT WORK waits for its answer: the server
// may have kept the piece or not, so the notice that ends the run takes the
// append's begin row from the table instead of naming the piece before.
TEST(RowLoopDeathTest, ACommitWhoseAnswerWasLostResumesFromTheTable) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        InProcessRun run;
        write_data_set(run.base, shape_type::point, points(25), numbered_table(25));
        run_settings.commit_interval = 10;
        recording.connect_state = "01I01";
        script_error("commit", kSqlConnectionLost,
                     {{kSqlConnectionLost, "08006", "server closed the connection"}}, 2);
        run.start();
        bind_insert_statement(run.buffers);
        arm_stop_notice(1, true);
        load_rows(run.buffers, run.code_page, false_m);
      },
      testing::ExitedWithCode(1),
      "COMMIT of the rows up to row 20 of 25: whether they are in the table only the database "
      "knows.*MAX\\(se_row_id\\) \\+ 1:.*-o append.*-b N");
}
