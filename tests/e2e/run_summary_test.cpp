// The summary a script reads after a load with -log, on both engines: how
// the run ended and as far as it got, also after a stop or a fatal error.
#include <gtest/gtest.h>

#include "e2e/load_target.hpp"
#include "support/gdal_oracle.hpp"

namespace {

struct SummaryCase {
  const char* name;
  std::vector<std::string> more;  // after -log
  bool table_first;               // the table exists before the run
  int exit_status;
  const char* fields;  // the summary's fields below, one "key=value" a line
};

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

void PrintTo(const SummaryCase& c, std::ostream* out) {
  *out << c.name;
}

class RunSummary : public testing::TestWithParam<std::tuple<SummaryCase, Engine>> {};

TEST_P(RunSummary, TellsHowTheRunEndedAndHowFarItGot) {
  const auto& [c, engine] = GetParam();
  SKIP_OPTED_OUT_ENGINE(engine);
  E2eRun run;
  write_roads(run, 3);
  const LoadTarget target = load_target(run, engine);
  ASSERT_FALSE(target.arguments.empty());
  if (c.table_first) {
    ASSERT_EQ(load(run, target, "create").exit_code, 0);
  }
  std::vector<std::string> more = {"-log"};
  more.insert(more.end(), c.more.begin(), c.more.end());
  const CommandResult result = load(run, target, "create", more);
  EXPECT_EQ(result.exit_code, c.exit_status) << result.out << result.err;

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
  EXPECT_EQ(parsed.out, c.fields);
}

INSTANTIATE_TEST_SUITE_P(Endings, RunSummary,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(Engine::embedded, Engine::postgres)),
                         engine_case_name<SummaryCase>);

}  // namespace
