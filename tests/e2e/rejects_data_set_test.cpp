// What a load with -log leaves of its rejected rows, on both engines: the
// rejects data set (the rejected records byte for byte, which GDAL reads
// as it reads them in the input), the CSV of why, and the summary; fixed and
// appended, the records go in. A load killed in the middle leaves a data
// set that GDAL reads whole.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "e2e/load_target.hpp"
#include "support/crs_texts.hpp"
#include "support/fault_run.hpp"
#include "support/gdal_oracle.hpp"

namespace {

enum class Fault { bad_number, bad_date, bad_text, check };

// How each fault is written, which field it hits, and the text that fixes it.
struct FaultForm {
  std::size_t field;  // in roads_table: NAME, LANES, LEN, DAY, OK
  const char* bad;
  const char* fixed;
};

const std::map<Fault, FaultForm> kForms = {
    {Fault::bad_number, {1, "1x", "7"}},
    {Fault::bad_date, {3, "2017x101", "20170101"}},
    {Fault::bad_text,
     {0,
      "ab\x81"
      "cdef",
      "fixed"}},
    {Fault::check, {1, "95", "9"}},  // the table refuses 90 lanes and more
};

// Field offsets in a record of roads_table, after the deletion flag.
constexpr std::size_t kFieldOffsets[] = {1, 11, 13, 25, 33};
constexpr std::size_t kFieldWidths[] = {10, 2, 12, 8, 1};

struct RejectsCase {
  const char* name;
  int rows;
  int commit_interval;
  std::map<int, Fault> faults;
  bool postgres_only = false;
};

std::map<int, Fault> each(std::initializer_list<int> rows, Fault fault) {
  std::map<int, Fault> faults;
  for (int row : rows) faults[row] = fault;
  return faults;
}

std::map<int, Fault> all_rows(int rows, Fault fault) {
  std::map<int, Fault> faults;
  for (int row = 1; row <= rows; ++row) faults[row] = fault;
  return faults;
}

// Pieces of 4 rows over 10 rows: 1 to 4, 5 to 8, 9 and 10.
const RejectsCase kCases[] = {
    {"bad_number_first_piece", 10, 4, each({1, 2}, Fault::bad_number)},
    {"bad_date_middle_piece", 10, 4, each({6}, Fault::bad_date)},
    {"bad_text_last_piece", 10, 4, each({10}, Fault::bad_text)},
    {"mixed_in_every_piece",
     10,
     4,
     {{1, Fault::bad_text}, {5, Fault::bad_number}, {8, Fault::bad_date}, {9, Fault::bad_number}}},
    {"every_row", 10, 4, all_rows(10, Fault::bad_date)},
    {"check_constraint", 10, 4, each({3, 4, 9}, Fault::check), true},
};

void PrintTo(const RejectsCase& c, std::ostream* out) {
  *out << c.name;
}

std::vector<unsigned char> file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string file_text(const std::string& path) {
  const std::vector<unsigned char> bytes = file_bytes(path);
  return {bytes.begin(), bytes.end()};
}

std::int32_t be32(const std::vector<unsigned char>& bytes, std::size_t at) {
  return static_cast<std::int32_t>(std::uint32_t{bytes[at]} << 24 |
                                   std::uint32_t{bytes[at + 1]} << 16 |
                                   std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3]);
}

std::uint16_t le16(const std::vector<unsigned char>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// One data set's files as the records they hold.
struct DataSetBytes {
  std::vector<unsigned char> shp, shx, dbf;

  explicit DataSetBytes(const std::string& base)
      : shp(file_bytes(base + ".shp")),
        shx(file_bytes(base + ".shx")),
        dbf(file_bytes(base + ".dbf")) {}

  std::size_t dbf_header_length() const { return le16(dbf, 8); }
  std::size_t record_length() const { return le16(dbf, 10); }
  std::int32_t dbf_count() const { return static_cast<std::int32_t>(dbf[4] | dbf[5] << 8); }
  // The records the headers count; a kill between a record and its
  // headers leaves that record's bytes past the lengths they give.
  std::int32_t shx_count() const { return (be32(shx, 24) * 2 - 100) / 8; }

  // Record `row` (from 1): its shape content and its dBASE record.
  std::vector<unsigned char> shape(int row) const {
    const std::size_t offset = 2 * static_cast<std::size_t>(be32(shx, 100 + 8 * (row - 1)));
    const std::size_t size = 2 * static_cast<std::size_t>(be32(shp, offset + 4));
    return {shp.begin() + static_cast<long>(offset + 8),
            shp.begin() + static_cast<long>(offset + 8 + size)};
  }
  std::vector<unsigned char> record(int row) const {
    const std::size_t at =
        dbf_header_length() + record_length() * static_cast<std::size_t>(row - 1);
    return {dbf.begin() + static_cast<long>(at),
            dbf.begin() + static_cast<long>(at + record_length())};
  }
};

// The rejects data set holds the input's records `rows`, in order, byte for
// byte, under the input's own header: shape type, field descriptors, code
// page; its lengths and counts are its own. After a kill (`cut`) the files
// may hold one more record, or part of it, past those lengths.
void expect_records_copied(const std::string& input, const std::string& rejects,
                           const std::vector<int>& rows, bool cut = false) {
  const DataSetBytes in(input), out(rejects);
  ASSERT_GE(out.shp.size(), 100u);
  const std::size_t shp_length = 2 * static_cast<std::size_t>(be32(out.shp, 24));
  const std::size_t shx_length = 2 * static_cast<std::size_t>(be32(out.shx, 24));
  const std::size_t dbf_length = out.dbf_header_length() + out.record_length() * rows.size() + 1;
  const auto counted = static_cast<std::int32_t>(rows.size());
  if (cut) {  // the .dbf counts a record before the .shx does
    EXPECT_TRUE(out.dbf_count() == counted || out.dbf_count() == counted + 1) << out.dbf_count();
    EXPECT_LE(shp_length, out.shp.size());
    EXPECT_LE(out.shx.size() - shx_length, 8u);
    EXPECT_LE(out.dbf.size() - dbf_length, out.record_length());
  } else {
    EXPECT_EQ(shp_length, out.shp.size());
    EXPECT_EQ(shx_length, out.shx.size());
    EXPECT_EQ(out.dbf.size(), dbf_length);
    EXPECT_EQ(out.dbf_count(), counted);
  }
  EXPECT_TRUE(std::equal(in.shp.begin() + 28, in.shp.begin() + 36, out.shp.begin() + 28));
  EXPECT_TRUE(std::equal(in.dbf.begin() + 12,
                         in.dbf.begin() + static_cast<long>(in.dbf_header_length()),
                         out.dbf.begin() + 12));
  ASSERT_EQ(out.shx_count(), counted);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(out.shape(static_cast<int>(i + 1)), in.shape(rows[i])) << "record " << i + 1;
    EXPECT_EQ(out.record(static_cast<int>(i + 1)), in.record(rows[i])) << "record " << i + 1;
  }
}

// GDAL reads each record of the rejects data set as it reads the input's
// record of the same row: every field and the geometry.
void expect_gdal_reads_as_input(const std::string& input, const std::string& rejects,
                                const std::vector<int>& rows) {
  const char* python = gdal_python();
  ASSERT_NE(python, nullptr) << "no Python with GDAL";
  static const char* const kScript = R"(
import sys
from osgeo import ogr, gdal
gdal.UseExceptions()
gdal.PushErrorHandler("CPLQuietErrorHandler")
def rows(path):
    source = ogr.Open(path)  # the layer lives no longer than its source
    return [[f.GetField(i) for i in range(f.GetFieldCount())] + [f.GetGeometryRef().ExportToWkt()]
            for f in source.GetLayer(0)]
source, copy = rows(sys.argv[1]), rows(sys.argv[2])
picked = [source[int(r) - 1] for r in sys.argv[3].split(",") if r]
print("equal" if picked == copy else "differ: %r\n%r" % (picked, copy))
)";
  std::string list;
  for (int row : rows) list += std::to_string(row) + ",";
  const CommandResult read =
      run_command(python, {"-c", kScript, input + ".shp", rejects + ".shp", list}, "/");
  EXPECT_EQ(read.exit_code, 0) << read.err;
  EXPECT_EQ(read.out, "equal\n");
}

// The fields of the summary that a script reads, as "key=value" lines.
std::string summary_fields(const std::string& path) {
  static const char* const kScript = R"(
import json, sys
s = json.load(open(sys.argv[1]))
for key in ("mode", "rows_read", "rows_inserted", "rows_rejected", "rows_skipped",
            "last_committed_row", "exit_status", "rejects"):
    print("%s=%s" % (key, json.dumps(s[key])))
)";
  const CommandResult parsed = run_command(gdal_python(), {"-c", kScript, path}, "/");
  EXPECT_EQ(parsed.exit_code, 0) << parsed.err;
  return parsed.out;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void write_case_data(const E2eRun& run, const RejectsCase& c) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= c.rows; ++i) {
    const std::string n = std::to_string(i);
    std::vector<std::string> row = {"r" + n, std::to_string(i % 10), n + ".500", "20170101", "T"};
    if (const auto fault = c.faults.find(i); fault != c.faults.end()) {
      const FaultForm& form = kForms.at(fault->second);
      row[form.field] = form.bad;
    }
    rows.push_back(row);
  }
  write_data_set(run.dir.file("roads"), shape_type::point,
                 roads_points(static_cast<std::size_t>(c.rows)), roads_table(rows), kWgs84Text);
  write_file_text(run.dir.file("roads.cpg"), "1252");
}

// Overwrites each record's faulty field with its fix, as a user would.
void fix_rejects(const std::string& base, const std::vector<Fault>& faults) {
  std::vector<unsigned char> dbf = file_bytes(base + ".dbf");
  const std::size_t header = le16(dbf, 8), length = le16(dbf, 10);
  for (std::size_t i = 0; i < faults.size(); ++i) {
    const FaultForm& form = kForms.at(faults[i]);
    std::string text = form.fixed;
    text.resize(kFieldWidths[form.field], ' ');
    std::copy(text.begin(), text.end(),
              dbf.begin() + static_cast<long>(header + length * i + kFieldOffsets[form.field]));
  }
  write_file_bytes(base + ".dbf", dbf);
}

class RejectsDataSet : public testing::TestWithParam<std::tuple<RejectsCase, Engine>> {};

TEST_P(RejectsDataSet, HoldsTheRejectedRecordsToFixAndAppend) {
  const auto& [c, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  if (c.postgres_only && engine != Engine::postgres) GTEST_SKIP() << "a CHECK of the user's";
  E2eRun run;
  write_case_data(run, c);
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  std::string mode = "create";
  if (c.postgres_only) {
    ASSERT_EQ(load(run, target, "create", {"-srid", "4326", "-e", "1"}).exit_code, 0);
    target.value(
        "TRUNCATE roads; ALTER TABLE roads ADD CONSTRAINT lanes_below_90 CHECK (lanes < 90)");
    mode = "append";
  }
  const std::vector<std::string> srid =
      mode == "create" ? std::vector<std::string>{"-srid", "4326"} : std::vector<std::string>{};
  std::vector<std::string> more = srid;
  for (const std::string& word :
       {std::string("-c"), std::to_string(c.commit_interval), std::string("-log")})
    more.push_back(word);
  const CommandResult loaded = load(run, target, mode, more);
  ASSERT_EQ(loaded.exit_code, 0) << loaded.out << loaded.err;

  std::vector<int> rows;
  std::vector<Fault> faults;
  for (const auto& [row, fault] : c.faults) {
    rows.push_back(row);
    faults.push_back(fault);
    const FaultForm& form = kForms.at(fault);
    const std::string field = roads_table({}).fields[form.field].name;
    const std::string value = fault == Fault::bad_text ? "ab\\x81cdef" : form.bad;
    if (fault != Fault::check) {
      EXPECT_NE(loaded.out.find("\nRow " + std::to_string(row) + " was rejected for field " +
                                field + ", value '" + value + "'.\n"),
                std::string::npos)
          << loaded.out;
    }
  }
  const std::string base = run.dir.file("roads.rejects");
  expect_records_copied(run.dir.file("roads"), base, rows);
  expect_gdal_reads_as_input(run.dir.file("roads"), base, rows);
  EXPECT_EQ(file_text(base + ".prj"), kWgs84Text);
  EXPECT_EQ(file_text(base + ".cpg"), "1252");

  // One line for each rejected record, with its field and value where one
  // field is at fault.
  const std::vector<std::string> csv = lines_of(file_text(base + ".csv"));
  ASSERT_EQ(csv.size(), rows.size() + 1);
  EXPECT_EQ(csv[0], "record,rejects_record,fault,field,value,sqlcode,sqlstate,message");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FaultForm& form = kForms.at(faults[i]);
    const std::string where =
        faults[i] == Fault::check
            ? "row,,"
            : "field," + roads_table({}).fields[form.field].name + "," +
                  (faults[i] == Fault::bad_text ? std::string("ab\\x81cdef") : form.bad);
    EXPECT_EQ(csv[i + 1].rfind(
                  std::to_string(rows[i]) + "," + std::to_string(i + 1) + "," + where + ",-", 0),
              0u)
        << csv[i + 1];
  }

  // The counts of the summary are the console's.
  const int rejected = static_cast<int>(rows.size());
  EXPECT_NE(loaded.out.find("\nInserted " + std::to_string(c.rows - rejected) +
                            " row(s).\n\nRejected " + std::to_string(rejected) + " row(s).\n"),
            std::string::npos)
      << loaded.out;
  EXPECT_EQ(summary_fields(run.dir.file("roads.summary.json")),
            "mode=\"" + mode + "\"\nrows_read=" + std::to_string(c.rows) + "\nrows_inserted=" +
                std::to_string(c.rows - rejected) + "\nrows_rejected=" + std::to_string(rejected) +
                "\nrows_skipped=0\nlast_committed_row=" + std::to_string(c.rows) +
                "\nexit_status=0\nrejects={\"data_set\": \"roads.rejects.shp\", \"csv\": "
                "\"roads.rejects.csv\"}\n");

  // Fixed, the records go in after the table's rows.
  fix_rejects(base, faults);
  std::vector<std::string> append = {"-o", "append", "-l", "roads,geom", "-f", "roads.rejects"};
  append.insert(append.end(), target.arguments.begin(), target.arguments.end());
  const CommandResult appended = run_mapfeed(append, run.dir.path.string());
  ASSERT_EQ(appended.exit_code, 0) << appended.out << appended.err;
  EXPECT_NE(appended.out.find("\nInserted " + std::to_string(rejected) +
                              " row(s).\n\nRejected 0 row(s).\n"),
            std::string::npos)
      << appended.out;
  EXPECT_EQ(target.value("SELECT count(*) FROM roads"), std::to_string(c.rows));
  EXPECT_EQ(target.value("SELECT count(DISTINCT se_row_id) FROM roads"), std::to_string(c.rows));
}

INSTANTIATE_TEST_SUITE_P(Rejections, RejectsDataSet,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         engine_case_name<RejectsCase>);

class RejectsOfAStoppedLoad : public testing::TestWithParam<Engine> {};

// The headers of the rejects data set are written as it grows, after each
// record: killed at any point, it holds the records rejected so far as its
// headers count them, which is what readers go by.
TEST_P(RejectsOfAStoppedLoad, KilledMidLoadLeavesAValidDataSet) {
  const Engine engine = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  constexpr int kRows = 200000;
  const RejectsCase c{"every_row", kRows, 1000, all_rows(kRows, Fault::bad_number)};
  E2eRun run;
  write_case_data(run, c);
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  std::vector<std::string> arguments = {"-o", "create", "-l", "roads,geom", "-f", "roads"};
  arguments.insert(arguments.end(), target.arguments.begin(), target.arguments.end());
  for (const char* word : {"-srid", "4326", "-log"}) arguments.emplace_back(word);
  FaultPlan plan;
  bool killed = false;
  plan.watch = [&killed](pid_t child, const std::string& out) {
    if (!killed && out.find("Rejecting row 2000 ...") != std::string::npos) {
      killed = true;
      kill(child, SIGKILL);
    }
  };
  const CommandResult result = run_mapfeed_with_fault(arguments, run.dir.path.string(), plan);
  ASSERT_EQ(result.exit_code, 128 + SIGKILL) << result.out << result.err;

  const std::string base = run.dir.file("roads.rejects");
  const DataSetBytes copied(base);
  const int records = copied.shx_count();
  EXPECT_GE(records, 1999);
  EXPECT_LT(records, kRows);
  std::vector<int> rows;
  for (int row = 1; row <= records; ++row) rows.push_back(row);
  expect_records_copied(run.dir.file("roads"), base, rows, true);
  expect_gdal_reads_as_input(run.dir.file("roads"), base, rows);
  // The CSV line follows its record: at most the last record lacks one.
  const std::size_t csv_lines = lines_of(file_text(base + ".csv")).size() - 1;
  EXPECT_GE(csv_lines + 1, static_cast<std::size_t>(records));
  EXPECT_LE(csv_lines, static_cast<std::size_t>(records));
}

INSTANTIATE_TEST_SUITE_P(Engines, RejectsOfAStoppedLoad,
                         testing::Values(Engine::embedded, Engine::postgres),
                         [](const testing::TestParamInfo<Engine>& info) {
                           return std::string(info.param == Engine::embedded ? "gpkg" : "pg");
                         });

}  // namespace
