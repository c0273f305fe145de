// The embedded engine's connection: one SQLite database that is a GeoPackage,
// and what the engine keeps about it between statements. The runtime holds it
// as the seam's EngineConnection and hands it to every operation; the engine's
// functions take it as their first argument.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/geometry_payload.hpp"
#include "sqlclient/engine.hpp"
#include "sqlclient/host_values.hpp"

namespace embedded {

// Whether a column's geometries carry Z (or M). The column's flag says it
// for all of them: 0 none does, 1 every one does, 2 some do; a flag that
// claims more than the rows hold fails the file's validation, so an append
// of the other kind or a file whose records carry the optional M only now
// and then makes it 2.
struct DimensionUse {
  bool with = false;     // a geometry that has it
  bool without = false;  // a geometry that has it not
};

// The envelopes of the rows that a load's INSERT puts into an empty table,
// kept in a temporary file (engines/embedded/embedded_kept_envelopes.hpp).
struct KeptEnvelopes {
  std::string table;          // empty while nothing is kept
  std::FILE* file = nullptr;  // KeptEnvelope records, in row order
  bool covers_table = false;  // every row of the table went in through the kept INSERT
  bool write_failed = false;
};

// A registered spatial column, with the bookkeeping that rows update.
struct GpLayer {
  std::string table;        // table name as registered
  std::string column;       // its spatial column
  std::string type_name;    // POINT, MULTIPOINT, MULTILINESTRING, MULTIPOLYGON, ...
  std::int32_t srid = 0;    // srs_id of the column
  DimensionUse z;           // from the z flag as stored and the payloads since
  DimensionUse m;           // the same for m
  bool has_extent = false;  // min/max hold the extent of the rows
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool dirty = false;  // extent or flags changed since last written
};

struct GpConnection : EngineConnection {
  sqlite3* db = nullptr;                     // nullptr once the connection has ended
  bool logged = true;                        // the file's transaction_log option is not "off"
  bool user_transaction = false;             // BEGIN WORK is open
  bool internal_transaction = false;         // unlogged: rows grouped into one commit
  std::int32_t internal_rows = 0;            // rows written in the internal transaction
  std::string user_name;                     // what the keyword USER stands for
  std::vector<GpLayer> layers;               // spatial columns seen in this connection
  bool layers_loaded = false;                // layers read from gpkg_geometry_columns
  std::FILE* trace = nullptr;                // SE_Trace file, nullptr when off
  std::string trace_name;                    // its name, for messages
  int trace_level = 0;                       // 1 statements, 2 and above also bound values
  GeometryScratch* scratch = nullptr;        // the decoder's reused storage
  std::vector<unsigned char> geometry_blob;  // the last decoded geometry
  std::string decode_error;                  // the decoder's last message
  int lock_wait_ms = 10000;                  // the budget of a step's waits for locks
  bool waiting = false;                      // the step has waited for a lock
  std::chrono::steady_clock::time_point wait_deadline;  // when its budget ends
  bool wait_carries = false;           // the next step goes on with this one's budget
  int load_lock_fd = -1;               // the database file for the load lock, -1 when
                                       // not open; closed only after the database
  bool load_lock_held = false;         // the load lock is taken
  sqlite3_int64 changes_at_begin = 0;  // sqlite3_total_changes64 at BEGIN WORK
  std::string lost_transaction;        // the error after which SQLite rolled back the open
                                       // transaction on its own; empty while there was none
  KeptEnvelopes kept_envelopes;        // of the rows the load's INSERT put in
};

// Raises the error that SQLite reported for `rc`, with its message.
void raise_sqlite_error(GpConnection& gp, int rc);

// Runs SQL text (one or more statements) on the connection; false after
// raising its error.
bool gp_exec(GpConnection& gp, const char* sql);

// Prepares one statement; nullptr after raising its error.
sqlite3_stmt* gp_prepare_sql(GpConnection& gp, const char* sql);

// Steps a statement to its end; false after raising its error. Resets it.
bool gp_step_done(GpConnection& gp, sqlite3_stmt* statement);

// Sets *found to whether the file has the table; false after raising the
// error of a query that failed.
bool find_table(GpConnection& gp, const std::string& table, bool* found);

// True when the table exists; raises -206 otherwise.
bool require_table(GpConnection& gp, const std::string& table);

// Runs `body` as one unit: all of it or, after an error, none of it. Outside
// a transaction it takes the write lock first, waiting for it as a step does.
bool gp_atomically(GpConnection& gp, bool (*body)(GpConnection& gp, const void* context),
                   const void* context);

// SQLite rolls an open transaction back on its own after some errors (disk
// full, I/O error, out of memory). Called after every SQLite error: marks the
// transaction as lost when that happened, so that nothing more is written
// until it ends (COMMIT WORK and ROLLBACK WORK end it; an unlogged group
// ends with the connection). The rows written in it before the error are
// gone; written on, in autocommit, the rest of it would reach the table on
// its own, a piece kept in part.
void note_engine_rollback(GpConnection& gp, const char* message);
// False after raising -255 while the transaction is lost.
bool require_transaction_kept(GpConnection& gp);

// Unlogged databases group rows into internal commits: these start and end
// the current group (a no-op when there is none, or on a logged database).
bool begin_internal_transaction(GpConnection& gp);
bool end_internal_transaction(GpConnection& gp);

// The load lock: from the first DROP TABLE, CREATE TABLE or LOCK TABLE of a
// connection to its end, no other connection defines or locks a table of the
// same database. Taking it waits within the step's budget for waits, then
// raises -244.
bool take_load_lock(GpConnection& gp, const std::string& table);
void release_load_lock(GpConnection& gp);

// Waiting for the locks of other connections. Every call of the runtime into
// the engine is a step: start_step begins its budget, unless the step before
// it (BEGIN WORK) set wait_carries, so that a piece's BEGIN WORK and LOCK
// TABLE wait together. wait_for_other_connection pauses before attempt
// `attempt` (0 for the first) at the lock another connection holds; false
// once the step's budget is spent. read_lock_wait takes the budget that the
// environment sets, raising the error for a setting that is none;
// install_lock_wait makes wait_for_other_connection SQLite's busy handler.
bool read_lock_wait(GpConnection& gp);
void install_lock_wait(GpConnection& gp);
void start_step(GpConnection& gp);
bool wait_for_other_connection(GpConnection& gp, int attempt);

// Layers: found by table, loaded from gpkg_geometry_columns on first use.
GpLayer* find_layer(GpConnection& gp, const std::string& table);
void forget_layers(GpConnection& gp);
// Writes changed extents and Z/M flags into gpkg_contents and
// gpkg_geometry_columns; false after raising an error.
bool write_layer_changes(GpConnection& gp);
// Widens a layer by one decoded geometry.
void add_to_layer(GpLayer* layer, const GeometryInfo& info);

// The GeoPackage and mapfeed's catalogue in a new file; the file's options.
bool ensure_geopackage(GpConnection& gp, const char* path);
bool read_logged_option(GpConnection& gp);

// The envelope of a GeoPackage geometry blob: from its header when it holds
// one, from the point itself for a point without one. False for an empty
// geometry or a blob that is not a GeoPackage geometry.
struct GpEnvelope {
  double min_x, max_x, min_y, max_y;
};
bool geometry_blob_envelope(const unsigned char* blob, int size, GpEnvelope* envelope);

// The R-tree functions on the connection, and the index of one column;
// require_free_rtree_name raises -310 when another layer's R-tree or an
// object of the file has the name that the column's R-tree would have.
bool register_spatial_functions(sqlite3* db);
bool require_free_rtree_name(GpConnection& gp, const std::string& table, const std::string& column);
bool create_rtree_index(GpConnection& gp, const std::string& table, const std::string& column);
bool drop_rtree_index(GpConnection& gp, const std::string& table, const std::string& column);
// Enters every row with a geometry into the new, empty R-tree of the column;
// `key` is the table's integer primary key.
bool bulk_fill_rtree(GpConnection& gp, const std::string& table, const std::string& column,
                     const std::string& key);

// The name of the engine's file system layer, registered on first use.
const char* engine_vfs_name();

// SE_Trace: opens or closes the trace file; false after raising an error.
bool start_trace(GpConnection& gp, const std::string& file, int level);
void stop_trace(GpConnection& gp);

}  // namespace embedded
