// Filling a new, empty R-tree of a column from its rows' envelopes: those
// kept while the load's rows went in when they cover the table, else the
// table's own rows.
#include <string>

#include "engines/embedded/embedded_kept_envelopes.hpp"
#include "engines/embedded/embedded_state.hpp"
#include "engines/embedded/rtree_packing.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace embedded {

namespace {

bool raise_spill_error() {
  diag_raise(kSqlDiskFull, "58030", "the R-tree build could not write its temporary file");
  return false;
}

// The layer's extent scales the curve.
CurveGrid layer_grid(GpConnection& gp, const std::string& table) {
  const GpLayer* layer = find_layer(gp, table);
  if (layer == nullptr || !layer->has_extent) return {};
  return curve_grid(layer->min_x, layer->min_y, layer->max_x, layer->max_y);
}

struct EntryFeed {
  CurveGrid grid;
  CurveSort* entries;
};

bool add_kept_entry(const KeptEnvelope& kept, void* context) {
  auto* feed = static_cast<EntryFeed*>(context);
  return feed->entries->add(
      curve_entry(feed->grid, kept.id, kept.min_x, kept.max_x, kept.min_y, kept.max_y));
}

// Reads every row's envelope from the table; a geometry without an envelope
// (NULL or empty) is not indexed.
bool read_table_entries(GpConnection& gp, const std::string& table, const std::string& column,
                        const std::string& key, EntryFeed& feed) {
  const std::string sql = "SELECT \"" + key + "\", \"" + column + "\" FROM \"" + table + "\"";
  sqlite3_stmt* query = gp_prepare_sql(gp, sql.c_str());
  if (query == nullptr) return false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
    GpEnvelope envelope;
    if (!geometry_blob_envelope(static_cast<const unsigned char*>(sqlite3_column_blob(query, 1)),
                                sqlite3_column_bytes(query, 1), &envelope)) {
      continue;
    }
    if (!feed.entries->add(curve_entry(feed.grid, sqlite3_column_int64(query, 0), envelope.min_x,
                                       envelope.max_x, envelope.min_y, envelope.max_y))) {
      rc = SQLITE_ABORT;
      break;
    }
  }
  if (rc != SQLITE_DONE && rc != SQLITE_ABORT)
    raise_sqlite_error(gp, sqlite3_extended_errcode(gp.db));
  sqlite3_finalize(query);
  if (rc == SQLITE_ABORT) return raise_spill_error();
  return rc == SQLITE_DONE;
}

// The entries come from the envelopes kept while the load's rows went in,
// when they cover the table: reading the table back took a load of points
// 40% of its R-tree's time, and reads every page of a table of polygons.
bool collect_entries(GpConnection& gp, const std::string& table, const std::string& column,
                     const std::string& key, CurveSort& entries) {
  EntryFeed feed{layer_grid(gp, table), &entries};
  bool failed = false;
  const bool kept = read_kept_envelopes(gp, table, add_kept_entry, &feed, &failed);
  if (failed) return raise_spill_error();
  if (!kept && !read_table_entries(gp, table, column, key, feed)) return false;
  return entries.finish() || raise_spill_error();
}

sqlite3_stmt* prepare_for_fill(void* context, const std::string& sql) {
  return gp_prepare_sql(*static_cast<GpConnection*>(context), sql.c_str());
}

bool step_for_fill(void* context, sqlite3_stmt* statement) {
  return gp_step_done(*static_cast<GpConnection*>(context), statement);
}

}  // namespace

bool bulk_fill_rtree(GpConnection& gp, const std::string& table, const std::string& column,
                     const std::string& key) {
  CurveSort entries(CurveOrder{});
  if (!collect_entries(gp, table, column, key, entries)) return false;
  const RtreeSql sql{&gp, prepare_for_fill, step_for_fill};
  switch (fill_rtree(sql, "rtree_" + table + "_" + column, entries)) {
    case RtreeFill::done:
      return true;
    case RtreeFill::spill_failed:
      return raise_spill_error();
    case RtreeFill::failed:
      break;
  }
  return false;
}

}  // namespace embedded
