/*
 * Checks which SQL texts the embedded engine takes as forms of its own dialect and which it leaves
 * to SQLite. The first test hands a table of texts straight to match_dialect_form, with no
 * database, and compares the name of the form found. The second goes through a connection and
 * reads back what SQLite stored, to show that an unmatched text is really passed on.
 */
#include "engines/embedded/embedded_dialect.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engines/embedded/embedded_fixture.hpp"
#include "sqlclient/runtime.hpp"

namespace embedded {

namespace {

TEST(EmbeddedDialectTest, RecognisesEachFormPreciselyAndNothingElse) {
  struct Case {
    const char* text;
    const char* form;  // nullptr: goes to SQLite unchanged
  };
  // Accepted texts stand beside near misses that differ in one detail, such as a missing USING
  // clause or operator class. The DELETE with "OR 1 = 1" shows that a match must cover the whole
  // text: a known beginning with more behind it is no form.
  const Case cases[] = {
      {"CREATE TABLE t\n(\n\tse_row_id integer not null,\n\ta char(8),\n\tg ST_Point\n);",
       "create table"},
      {"create table t (se_row_id integer not null, d decimal(12), e decimal(5,2), g "
       "ST_MultiPolygon) IN dbs PUT g IN (s1,s2) EXTENT SIZE 16 NEXT SIZE 8;",
       "create table"},
      {"CREATE TABLE t (a integer) EXTENT SIZE 16 IN dbs;", nullptr},  // clauses out of order
      {"CREATE TABLE t (a text);", nullptr},                           // not a type of ours
      {"CREATE TABLE t (a char);", nullptr},                           // char needs a length
      {"CREATE TABLE t (a decimal(5,7));", nullptr},                   // scale above precision
      {"CREATE TABLE t (a integer) garbage;", nullptr},
      {"INSERT INTO geometry_columns\n(\n        f_table_catalog,\n        f_table_schema,\n"
       "        f_table_name,\n        f_geometry_column,\n        geometry_type,\n"
       "        srid\n)\nVALUES ('gis', USER, 't', 'g', 11, 4267);",
       "catalogue insert"},
      {"INSERT INTO geometry_columns (f_table_name) VALUES ('t', 'u');", nullptr},
      {"INSERT INTO geometry_columns (f_table_name) VALUES (CURRENT_USER);", nullptr},
      {"DELETE FROM geometry_columns WHERE f_table_name = 't';", "catalogue delete"},
      {"DELETE FROM geometry_columns WHERE f_table_name = 't' OR 1 = 1;", nullptr},
      {"DELETE FROM geometry_columns;", nullptr},
      {"DROP TABLE t;", "drop table"},
      {"DROP TABLE IF EXISTS t;", nullptr},
      {"CREATE UNIQUE INDEX t_ix1 ON t(se_row_id) USING btree;", "btree index"},
      {"CREATE UNIQUE INDEX t_ix1 ON t(se_row_id);", nullptr},
      {"ALTER TABLE t ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT t_pk;", "primary key"},
      {"CREATE INDEX t_ix2 ON t(g ST_Geometry_ops) USING rtree;", "rtree index"},
      {"CREATE INDEX t_ix2 ON t(g) USING rtree;", nullptr},
      {"CREATE INDEX t_ix2 ON t(g gist_ops) USING rtree;",
       nullptr},  // not an operator class of ours
      {"UPDATE STATISTICS FOR TABLE t;", "update statistics"},
      {"UPDATE t SET a = 1;", nullptr},
      {"LOCK TABLE t IN EXCLUSIVE MODE;", "lock table"},
      {"LOCK TABLE t IN SHARE MODE;", nullptr},
      {"EXECUTE FUNCTION SE_Trace('roads.trc',2);", "trace"},
      {"EXECUTE FUNCTION SE_Trace('it''s.trc',-1);", "trace"},
      {"EXECUTE FUNCTION SE_Trace('roads.trc');", nullptr},
      {"EXECUTE FUNCTION SE_Trace('unterminated,2);", nullptr},
      {"SELECT MAX(se_row_id) FROM t;", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new ParsedForm for each text, so nothing parsed from one case can reach the next.
    ParsedForm parsed;
    const DialectForm* form = match_dialect_form(c.text, &parsed);
    if (c.form == nullptr) {
      // The message after << is evaluated only when the check fails, that is when form is not
      // null, so form->name is never read through a null pointer.
      EXPECT_EQ(form, nullptr) << form->name;
    } else {
      ASSERT_NE(form, nullptr);
      EXPECT_STREQ(form->name, c.form);
    }
  }
}

// Neither TEXT nor ANYTHING is a column type of the dialect, so the statement matches no form
// although it begins like one.
TEST_F(EmbeddedTest, TextsOfNoFormReachSqliteUnchanged) {
  connect();
  run("CREATE TABLE plain (a TEXT, b ANYTHING);");
  // sqlite_master keeps the wording of a CREATE TABLE, so the odd type name and the spacing would
  // show any rewriting.
  EXPECT_EQ(query("SELECT sql FROM sqlite_master WHERE name = 'plain'"),
            "CREATE TABLE plain (a TEXT, b ANYTHING)");
  // A table made through the dialect leaves rows in mapfeed_columns; one that went straight to
  // SQLite must leave none.
  EXPECT_EQ(query("SELECT count(*) FROM mapfeed_columns"), "0");
}

}  // namespace

}  // namespace embedded
