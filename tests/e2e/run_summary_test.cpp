// The summary a script reads after a load with -log, on both engines: how
// the run ended and as far as it got, also after a stop or a fatal error.
#include <gtest/gtest.h>
#include <signal.h>

#include "e2e/load_target.hpp"
#include "support/fault_run.hpp"
#include "support/gdal_oracle.hpp"

namespace {

// One row of the table that drives RunSummary: the extra arguments of a create and what its
// summary must then say. The fields are compared as a single string, so they have to stand in the
// order in which summary_fields prints its keys, each with its newline.
struct SummaryCase {
  const char* name;
  std::vector<std::string> more;  // after -log
  bool table_first;               // the table exists before the run
  int exit_status;
  const char* fields;  // the summary's fields below, one "key=value" a line
};

// The data set has three rows in each case, so "-e 2" reads two of them. The counts are those of
// the run and not of the table: where the table exists already it holds three rows, yet the failed
// create reports 0 read and last_committed_row=0. The SRID is reported as it was asked for, even
// when it is not found.
const SummaryCase kCases[] = {
    {"complete",
     {"-srid", "4326"},
     false,
     0,
     "mode=\"create\"\nsrid=4326\nrows_read=3\nrows_inserted=3\nrows_rejected=0\n"
     "last_committed_row=3\nindexes_built=[\"roads_ix1\", \"roads_pk\", \"roads_ix2\"]\n"
     "statistics_updated=true\nexit_status=0\nrejects=null\n"},
    {"without_indexes",
     {"-noidx", "-e", "2"},
     false,
     0,
     "mode=\"create\"\nsrid=0\nrows_read=2\nrows_inserted=2\nrows_rejected=0\n"
     "last_committed_row=2\nindexes_built=[]\nstatistics_updated=false\nexit_status=0\n"
     "rejects=null\n"},
    {"stop_on_a_missing_srid",
     {"-srid", "99999"},
     false,
     1,
     "mode=\"create\"\nsrid=99999\nrows_read=0\nrows_inserted=0\nrows_rejected=0\n"
     "last_committed_row=0\nindexes_built=[]\nstatistics_updated=false\nexit_status=1\n"
     "rejects=null\n"},
    {"fatal_error_on_a_table_that_exists",
     {},
     true,
     1,
     "mode=\"create\"\nsrid=0\nrows_read=0\nrows_inserted=0\nrows_rejected=0\n"
     "last_committed_row=0\nindexes_built=[]\nstatistics_updated=false\nexit_status=1\n"
     "rejects=null\n"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* out) {
  *out << c.name;
}

// The summary's fields that a script reads first, one "key=value" a line,
// after checking the others.
std::string summary_fields(const E2eRun& run, Engine engine) {
  // json.dumps writes the values back as JSON, which is why the expected text has quoted strings,
  // true, false and null. A missing key or a failed assert ends Python with a non-zero status,
  // which the caller sees in exit_code.
  static const char* const kScript = R"(
import json, sys
s = json.load(open(sys.argv[1]))
for key in ("mode", "srid", "rows_read", "rows_inserted", "rows_rejected", "last_committed_row",
            "indexes_built", "statistics_updated", "exit_status", "rejects"):
    print("%s=%s" % (key, json.dumps(s[key])))
assert s["engine"] == sys.argv[2], s["engine"]
assert s["data_set"] == "roads" and s["table"] == "roads" and s["column"] == "geom"
assert s["log"] == "roads.log" and s["elapsed_seconds"] >= 0
)";
  const CommandResult parsed = run_command(gdal_python(),
                                           {"-c", kScript, run.dir.file("roads.summary.json"),
                                            engine == Engine::embedded ? "embedded" : "postgresql"},
                                           "/");
  EXPECT_EQ(parsed.exit_code, 0) << parsed.err;
  return parsed.out;
}

class RunSummary : public testing::TestWithParam<std::tuple<SummaryCase, Engine>> {};

TEST_P(RunSummary, TellsHowTheRunEndedAndHowFarItGot) {
  const auto& [c, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  E2eRun run;
  write_roads(run, 3);
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  // This load has to succeed, so that the create under test meets a table that is already there.
  if (c.table_first) {
    ASSERT_EQ(load(run, target, "create").exit_code, 0);
  }
  std::vector<std::string> more = {"-log"};
  more.insert(more.end(), c.more.begin(), c.more.end());
  const CommandResult result = load(run, target, "create", more);
  EXPECT_EQ(result.exit_code, c.exit_status) << result.out << result.err;

  EXPECT_EQ(summary_fields(run, engine), c.fields);
}

INSTANTIATE_TEST_SUITE_P(Endings, RunSummary,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         engine_case_name<SummaryCase>);

class SummaryOfAnInterruptedLoad : public testing::TestWithParam<Engine> {};

// Ctrl-C in the middle of a load: the summary tells what the table holds of
// the run, as of its last commit point, and the status of the signal.
TEST_P(SummaryOfAnInterruptedLoad, CountsTheCommittedRows) {
  const Engine engine = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  // Enough rows that the load still has most of its work ahead when the signal is sent at about
  // row 5000.
  constexpr int kRows = 200000;
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= kRows; ++i) {
    // Rows 1, 11, 21 and so on carry the bad number. Row 1000 and every other multiple of ten is
    // good, so each commit piece ends in a row that is kept, and exactly a tenth of the rows up to
    // there are rejected.
    rows.push_back({"r", i % 10 == 1 ? "1x" : "1", "1.5", "20170101", "T"});  // 1 in 10 rejected
  }
  E2eRun run;
  write_data_set(run.dir.file("roads"), shape_type::point, roads_points(kRows), roads_table(rows));
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  std::vector<std::string> arguments = {"-o", "create", "-l", "roads,geom", "-f", "roads"};
  arguments.insert(arguments.end(), target.arguments.begin(), target.arguments.end());
  for (const char* word : {"-c", "1000", "-log"}) arguments.emplace_back(word);
  FaultPlan plan;
  bool interrupted = false;
  // The flag keeps it to one signal, however often the watch is called with output that holds the
  // line. The space after 5000 keeps "row 50000" from matching.
  plan.watch = [&interrupted](pid_t child, const std::string& out) {
    if (!interrupted && out.find("Committing after row 5000 ") != std::string::npos) {
      interrupted = true;
      kill(child, SIGINT);
    }
  };
  const CommandResult result = run_mapfeed_with_fault(arguments, run.dir.path.string(), plan);
  ASSERT_EQ(result.exit_code, 128 + SIGINT) << result.out << result.err;

  // The highest key in the table stands for the last commit point. That works because se_row_id
  // follows the record number, counting rejected rows too, and the last row of a piece is never a
  // rejected one.
  const int committed = std::stoi(target.value("SELECT max(se_row_id) FROM roads"));
  ASSERT_GE(committed, 4000);  // the line comes before its commit
  ASSERT_LT(committed, kRows);
  const std::string n = std::to_string(committed);
  // With 5000 rows committed, for example, this expects 5000 read, 4500 inserted and 500 rejected.
  // Rows read after the last commit must not be counted, and the index and statistics steps must
  // not have run. The status 130 is 128 plus SIGINT's 2.
  EXPECT_EQ(summary_fields(run, engine),
            "mode=\"create\"\nsrid=0\nrows_read=" + n +
                "\nrows_inserted=" + std::to_string(committed - committed / 10) +
                "\nrows_rejected=" + std::to_string(committed / 10) + "\nlast_committed_row=" + n +
                "\nindexes_built=[]\nstatistics_updated=false\nexit_status=130\n"
                "rejects={\"data_set\": \"roads.rejects.shp\", \"csv\": \"roads.rejects.csv\"}\n");
  EXPECT_EQ(target.value("SELECT count(*) FROM roads"), std::to_string(committed - committed / 10));
}

INSTANTIATE_TEST_SUITE_P(Engines, SummaryOfAnInterruptedLoad,
                         testing::Values(Engine::embedded, Engine::postgres),
                         [](const testing::TestParamInfo<Engine>& info) {
                           return std::string(info.param == Engine::embedded ? "gpkg" : "pg");
                         });

}  // namespace
