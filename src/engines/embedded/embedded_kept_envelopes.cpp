#include "engines/embedded/embedded_kept_envelopes.hpp"

#include <strings.h>

#include <cstdio>

#include "engines/embedded/embedded_state.hpp"

namespace embedded {

namespace {

// Statements prepared while keeping that insert, update or delete rows of the
// kept table, or drop it. The kept INSERT was prepared before the keeping
// began, so only another statement (or the INSERT prepared again after a
// change of the schema) comes here; either way the table's rows can no
// longer be told from the kept envelopes.
int watch_statement(void* context, int action, const char* table, const char*, const char*,
                    const char*) {
  KeptEnvelopes& kept = *static_cast<KeptEnvelopes*>(context);
  if (kept.covers_table && table != nullptr &&
      (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE ||
       action == SQLITE_DROP_TABLE) &&
      strcasecmp(table, kept.table.c_str()) == 0) {
    kept.covers_table = false;
  }
  return SQLITE_OK;
}

// Whether the table holds no rows and its R-tree key (its INTEGER PRIMARY
// KEY, or the rowid) is the rowid of its rows.
bool empty_with_rowid_key(GpConnection& gp, const std::string& table) {
  const std::string sql =
      "SELECT (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0) <= 1 AND "
      "NOT EXISTS (SELECT 1 FROM \"" +
      table + "\")";
  sqlite3_stmt* query = nullptr;
  if (sqlite3_prepare_v2(gp.db, sql.c_str(), -1, &query, nullptr) != SQLITE_OK) {
    sqlite3_finalize(query);
    return false;
  }
  sqlite3_bind_text(query, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  const bool empty = sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) != 0;
  sqlite3_finalize(query);
  return empty;
}

}  // namespace

bool watch_kept_table(GpConnection& gp) {
  return sqlite3_set_authorizer(gp.db, watch_statement, &gp.kept_envelopes) == SQLITE_OK;
}

void start_keeping_envelopes(GpConnection& gp, const std::string& table) {
  KeptEnvelopes& kept = gp.kept_envelopes;
  if (kept.covers_table) return;
  forget_kept_envelopes(gp);
  if (!empty_with_rowid_key(gp, table)) return;
  kept.file = std::tmpfile();
  if (kept.file == nullptr) return;
  kept.table = table;
  kept.covers_table = true;
  kept.write_failed = false;
}

void keep_envelope(GpConnection& gp, const std::string& table, sqlite3_int64 id,
                   const unsigned char* blob, int size) {
  KeptEnvelopes& kept = gp.kept_envelopes;
  if (!kept.covers_table || table != kept.table) return;
  GpEnvelope envelope;
  if (blob == nullptr || !geometry_blob_envelope(blob, size, &envelope)) return;
  const KeptEnvelope record{id, envelope.min_x, envelope.max_x, envelope.min_y, envelope.max_y};
  if (std::fwrite(&record, sizeof record, 1, kept.file) != 1) kept.write_failed = true;
}

void stop_keeping_envelopes(GpConnection& gp, const std::string& table) {
  if (table == gp.kept_envelopes.table) gp.kept_envelopes.covers_table = false;
}

void forget_kept_envelopes(GpConnection& gp) {
  if (gp.kept_envelopes.file != nullptr) std::fclose(gp.kept_envelopes.file);
  gp.kept_envelopes = KeptEnvelopes{};
}

bool read_kept_envelopes(GpConnection& gp, const std::string& table,
                         bool (*take)(const KeptEnvelope&, void*), void* context, bool* failed) {
  KeptEnvelopes& kept = gp.kept_envelopes;
  const bool covers = kept.covers_table && !kept.write_failed && table == kept.table &&
                      std::fflush(kept.file) == 0 && std::fseek(kept.file, 0, SEEK_SET) == 0;
  bool ok = covers;
  KeptEnvelope record;
  while (ok && std::fread(&record, sizeof record, 1, kept.file) == 1) ok = take(record, context);
  *failed = covers && (!ok || std::ferror(kept.file) != 0);
  forget_kept_envelopes(gp);
  return covers;
}

}  // namespace embedded
