// The embedded engine: one GeoPackage file through SQLite.
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engines/embedded/embedded_engine.hpp"

#include "base/output_file.hpp"
#include "engines/embedded/embedded_built_indexes.hpp"
#include "engines/embedded/embedded_claim.hpp"
#include "engines/embedded/embedded_dialect.hpp"
#include "engines/embedded/embedded_kept_envelopes.hpp"
#include "engines/embedded/embedded_place.hpp"
#include "engines/embedded/embedded_state.hpp"
#include "engines/embedded/embedded_target.hpp"
#include "engines/embedded/embedded_values.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/engine.hpp"
#include "sqlclient/host_output.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace embedded {
namespace {

// The engine's prepared statement: a SQLite statement, or a mapped form that
// runs when it is executed.
struct GpStatement : EngineStatement {
  sqlite3_stmt* sqlite = nullptr;     // nullptr for a mapped form
  const DialectForm* form = nullptr;  // the mapped form
  ParsedForm parsed;                  // the recognised form
  std::string table;                  // INSERT INTO table (...) VALUES (?...)
  std::vector<ParamDescription> params;
  std::vector<BindScratch> scratch;  // one per parameter
  std::vector<bool> not_null;        // the parameter's column refuses NULL
  int geometry_param = -1;           // the parameter of the spatial column
};

// The insert cursor is the prepared INSERT itself: PUT inserts the row at
// once, so FLUSH has nothing pending but the unlogged database's group.
struct GpCursor : EngineCursor {
  GpStatement* statement;
};

// Pragmas of every connection: a page cache of 1 MB and temporary storage in
// files, so that memory stays the same however many rows a load brings (index
// builds sort through temporary files). SQLite's sorter keeps as much in
// memory as the page cache holds, and never less than 1 MB; a larger cache
// made the memory of an index build grow with the rows up to its size, with
// no gain in speed. A new file gets pages of 8 KB: a polygon's row then fits
// in one page instead of a page and a chain of overflow pages, and SQLite
// makes half as many reads and writes, which took a third off a load of
// polygons and a fifth off one of lines with Z and M. Larger pages were a
// little faster still, but the sorter's memory grows with the page size: an
// index build of 300,000 rows took 3.4 MB more with pages of 16 KB, 16 MB
// more with 64 KB. The page size of an existing file stays as it is. A
// logged database keeps SQLite's rollback
// journal with full syncs, so that a COMMIT that returned survives a crash
// of the process or the machine. The journal file persists between commits:
// creating and deleting it for every commit piece cost the file system's
// metadata syncs, a tenth of a load's time; it is removed when the
// connection closes.
constexpr const char* kConnectionPragmas =
    "PRAGMA page_size = 8192;"
    "PRAGMA foreign_keys = OFF;"
    "PRAGMA cache_size = -1024;"
    "PRAGMA temp_store = FILE;";
constexpr const char* kLoggedPragmas =
    "PRAGMA journal_mode = PERSIST;"
    "PRAGMA synchronous = FULL;";
// Without a log: no journal on disk and no syncs; the journal that undoes a
// failed statement is kept in memory.
constexpr const char* kUnloggedPragmas =
    "PRAGMA journal_mode = MEMORY;"
    "PRAGMA synchronous = OFF;";

// The connections open, for a run that ends without DISCONNECT (see
// disconnect_at_exit).
std::vector<GpConnection*> open_connections;

bool require_open(GpConnection& gp) {
  if (gp.db != nullptr) return true;
  diag_raise(kSqlNotConnected, "08003", "No embedded database is open");
  return false;
}

void close_database(GpConnection& gp) {
  stop_trace(gp);
  forget_kept_envelopes(gp);
  // Leaving the persistent mode deletes the journal. Should that fail, the
  // file left holds a zeroed header, which no connection takes for a journal
  // to roll back.
  if (gp.db != nullptr && gp.logged)
    sqlite3_exec(gp.db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
  sqlite3_close_v2(gp.db);
  gp.db = nullptr;
  release_load_lock(gp);
  forget_layers(gp);
  free_geometry_scratch(gp.scratch);
  gp.scratch = nullptr;
}

void gp_disconnect(GpConnection& gp) {
  if (!require_open(gp)) return;
  // A transaction left open is rolled back, as a server does when the
  // session ends; what the unlogged database grouped is committed.
  if (gp.user_transaction) {
    sqlite3_exec(gp.db, "ROLLBACK", nullptr, nullptr, nullptr);
    gp.user_transaction = false;
    forget_layers(gp);
  }
  if (end_internal_transaction(gp)) write_layer_changes(gp);
  close_database(gp);
}

// A run that ends on a fatal error exits without DISCONNECT; the connection
// then ends as DISCONNECT ends it. An unlogged database needs it: it has no
// journal on disk, and the pages of its open group that SQLite already wrote
// to make room in its cache would stay in the file half-done; the group is
// kept, as every row of an unlogged database is once inserted. A logged
// one's open transaction is rolled back now rather than from the journal at
// the next open, which needs write access to the file.
void disconnect_at_exit() {
  for (GpConnection* gp : open_connections) {
    if (gp->db != nullptr) gp_disconnect(*gp);
  }
}

// The database's own name is not followed when it is a symbolic link, as
// the log's and the trace's are not: in a shared folder a link of its name
// would have the run create a file wherever the user may write, and leave it
// there when the run fails, or write a GeoPackage into an empty file there.
// SQLite's own refusal (SQLITE_OPEN_NOFOLLOW) also refuses a link among the
// directories, which gpkg:DIR may well name.
bool refuse_linked_database(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
  diag_raise(kSqlDatabaseNotFound, "08001", "cannot open %s: %s", path.c_str(),
             output_open_failure(ELOOP));
  return false;
}

bool open_database(GpConnection& gp, const ConnectTarget& target, const char* username) {
  std::string path = embedded_database_path(target);
  if (!refuse_linked_database(path) || !read_lock_wait(gp)) return false;
  // One thread uses the connection: SQLite's own locking of it would only
  // cost time on every call.
  int rc = sqlite3_open_v2(path.c_str(), &gp.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           engine_vfs_name());
  if (rc != SQLITE_OK) {
    diag_raise(kSqlDatabaseNotFound, "08001", "cannot open %s: %s", path.c_str(),
               gp.db != nullptr ? sqlite3_errmsg(gp.db) : sqlite3_errstr(rc));
    close_database(gp);
    return false;
  }
  sqlite3_extended_result_codes(gp.db, 1);
  install_lock_wait(gp);
  gp.user_name = username != nullptr && *username != '\0' ? username : "mapfeed";
  gp.user_transaction = gp.internal_transaction = false;
  gp.lost_transaction.clear();
  if (!register_spatial_functions(gp.db) || !watch_kept_table(gp) ||
      !gp_exec(gp, kConnectionPragmas) || !ensure_geopackage(gp, path.c_str()) ||
      !read_logged_option(gp) || !gp_exec(gp, gp.logged ? kLoggedPragmas : kUnloggedPragmas)) {
    if (sqlcode() == 0) raise_sqlite_error(gp, sqlite3_extended_errcode(gp.db));
    close_database(gp);
    return false;
  }
  if (gp.logged) diag_set_state(kSqlStateLogged);
  return true;
}

GpConnection* gp_connect(const ConnectTarget& target, const char* username) {
  auto* gp = new GpConnection;
  if (!open_database(*gp, target, username)) {
    delete gp;
    return nullptr;
  }
  open_connections.push_back(gp);
  return gp;
}

// Runs a mapped form. What the unlogged database grouped is committed first
// (but for the lock, which starts a group), so that data definition starts
// clean.
bool run_form(GpConnection& gp, const DialectForm* form, const ParsedForm& parsed) {
  return (!form->ends_group || end_internal_transaction(gp)) && form->run(gp, parsed);
}

// A mapped form, or the text as it is.
bool run_text(GpConnection& gp, const char* text) {
  ParsedForm parsed;
  const DialectForm* form = match_dialect_form(text, &parsed);
  if (form != nullptr) return run_form(gp, form, parsed);
  return end_internal_transaction(gp) && gp_exec(gp, text);
}

void gp_execute_immediate(GpConnection& gp, const char* text) {
  if (require_open(gp) && require_transaction_kept(gp)) run_text(gp, text);
}

// SQLite gives an INTEGER PRIMARY KEY that receives NULL a new number; a
// server refuses the NULL, and so does this engine, for every NOT NULL column.
bool column_refuses_null(GpConnection& gp, const std::string& table, const std::string& column) {
  sqlite3_stmt* query = gp_prepare_sql(
      gp, "SELECT \"notnull\" FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE");
  if (query == nullptr) return false;
  sqlite3_bind_text(query, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(query, 2, column.c_str(), -1, SQLITE_TRANSIENT);
  bool refuses = sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) != 0;
  sqlite3_finalize(query);
  return refuses;
}

void describe_insert(GpConnection& gp, GpStatement* statement, bool described,
                     const std::vector<std::string>& columns) {
  for (int i = 0; i < sqlite3_bind_parameter_count(statement->sqlite); ++i) {
    ParamDescription param;
    if (described)
      param = describe_table_column(gp, statement->table, columns[static_cast<std::size_t>(i)]);
    if (param.type == SqlType::geometry) statement->geometry_param = i;
    statement->params.push_back(param);
    statement->not_null.push_back(
        described &&
        column_refuses_null(gp, statement->table, columns[static_cast<std::size_t>(i)]));
    BindScratch& scratch = statement->scratch.emplace_back();
    if (described) scratch.column = columns[static_cast<std::size_t>(i)];
  }
}

GpStatement* gp_prepare(GpConnection& gp, const char* text, std::vector<ParamDescription>* params) {
  if (!require_open(gp)) return nullptr;
  auto* statement = new GpStatement;
  statement->form = match_dialect_form(text, &statement->parsed);
  if (statement->form == nullptr) {
    const StatementForm& recognised = statement->parsed.statement;
    const bool insert = recognised.kind == FormKind::insert;
    if (insert) statement->table = recognised.table;
    statement->sqlite = gp_prepare_sql(gp, sqlite_text(recognised, text).c_str());
    if (statement->sqlite == nullptr) {
      delete statement;
      return nullptr;
    }
    describe_insert(gp, statement, insert, recognised.names);
    if (statement->geometry_param >= 0) start_keeping_envelopes(gp, statement->table);
  }
  *params = statement->params;
  return statement;
}

void gp_free_statement(GpStatement* statement) {
  if (statement == nullptr) return;
  sqlite3_finalize(statement->sqlite);
  delete statement;
}

const char* wkb_type_name(int wkb_type) {
  static constexpr const char* kNames[] = {"GEOMETRY",    "POINT",      "LINESTRING",
                                           "POLYGON",     "MULTIPOINT", "MULTILINESTRING",
                                           "MULTIPOLYGON"};
  return wkb_type >= 0 && wkb_type <= 6 ? kNames[wkb_type] : "GEOMETRY";
}

// A decoded geometry must have its column's type and SRID: every row of a
// GeoPackage layer does.
bool geometry_fits(const GpLayer* layer, const GeometryInfo& info) {
  if (layer == nullptr || info.is_null) return true;
  const char* type = wkb_type_name(info.wkb_type);
  if (layer->type_name != "GEOMETRY" && strcasecmp(type, layer->type_name.c_str()) != 0) {
    diag_raise(kSqlBadGeometry, kSqlStateBadGeometry, "A %s does not fit column %s.%s of type %s",
               type, layer->table.c_str(), layer->column.c_str(), layer->type_name.c_str());
    return false;
  }
  if (info.srid != layer->srid) {
    diag_raise(kSqlBadGeometry, kSqlStateBadGeometry,
               "A geometry with SRID %d does not fit column %s.%s of SRID %d",
               static_cast<int>(info.srid), layer->table.c_str(), layer->column.c_str(),
               static_cast<int>(layer->srid));
    return false;
  }
  return true;
}

// The envelope of a row that went in, for the R-tree's fill: from the blob
// that the row got. A NULL gets no entry; a geometry that went in without
// being decoded leaves the fill to read the table.
void keep_row_envelope(GpConnection& gp, const GpStatement* statement, const DescriptorItem& item,
                       const GeometryInfo& geometry) {
  if (item.indicator == -1 || geometry.is_null) return;
  if (item.host_type != HostType::var_buffer || item.described.type != SqlType::geometry) {
    stop_keeping_envelopes(gp, statement->table);
    return;
  }
  keep_envelope(gp, statement->table, sqlite3_last_insert_rowid(gp.db), gp.geometry_blob.data(),
                static_cast<int>(gp.geometry_blob.size()));
}

void execute_sqlite(GpConnection& gp, GpStatement* statement, const DescriptorItem* inputs,
                    int input_count, HostVariable* outputs, int output_count) {
  sqlite3_stmt* prepared = statement->sqlite;
  int param_count = static_cast<int>(statement->params.size());
  if (input_count != param_count) {
    diag_raise(kSqlBadItem, "07001", "The statement has %d parameters, %d values were given",
               param_count, input_count);
    return;
  }
  GeometryInfo geometry;
  for (int i = 0; i < input_count; ++i) {
    if (inputs[i].indicator == -1 && statement->not_null[static_cast<std::size_t>(i)]) {
      diag_raise(kSqlNotNull, "23502", "NOT NULL constraint failed: parameter %d", i + 1);
      diag_set_parameter(i + 1);
      sqlite3_clear_bindings(prepared);
      return;
    }
    if (!bind_item(gp, prepared, i + 1, inputs[i], &statement->scratch[static_cast<std::size_t>(i)],
                   &geometry)) {
      diag_set_parameter(i + 1);
      sqlite3_clear_bindings(prepared);
      return;
    }
  }
  GpLayer* layer = statement->geometry_param >= 0 ? find_layer(gp, statement->table) : nullptr;
  bool writes = !sqlite3_stmt_readonly(prepared);
  if ((statement->geometry_param >= 0 && !geometry_fits(layer, geometry)) ||
      (writes && !begin_internal_transaction(gp))) {
    sqlite3_clear_bindings(prepared);
    return;
  }
  int rc = sqlite3_step(prepared);
  if (rc == SQLITE_ROW) {
    for (int i = 0; i < output_count && i < sqlite3_column_count(prepared); ++i) {
      if (!read_column(prepared, i, &outputs[i])) break;
    }
  } else if (rc == SQLITE_DONE) {
    if (output_count > 0) diag_no_data();
    if (writes) ++gp.internal_rows;
    if (statement->geometry_param >= 0) {
      if (layer != nullptr) add_to_layer(layer, geometry);
      keep_row_envelope(gp, statement, inputs[statement->geometry_param], geometry);
    }
  } else {
    raise_sqlite_error(gp, sqlite3_extended_errcode(gp.db));
  }
  // The bindings stay: the next execution binds every parameter again before
  // its step, and SQLite reads a binding only while stepping.
  sqlite3_reset(prepared);
}

void gp_execute(GpConnection& gp, GpStatement* statement, const DescriptorItem* inputs,
                int input_count, HostVariable* outputs, int output_count) {
  if (!require_open(gp) || !require_transaction_kept(gp)) return;
  if (statement->sqlite != nullptr) {
    execute_sqlite(gp, statement, inputs, input_count, outputs, output_count);
    return;
  }
  const DialectForm* form = statement->form;
  if (!run_form(gp, form, statement->parsed) || output_count == 0) return;
  if (form->answer == nullptr) {
    diag_no_data();
    return;
  }
  deliver_bytes(&outputs[0], form->answer, std::strlen(form->answer));
}

void gp_put(GpConnection& gp, GpCursor* cursor, const DescriptorItem* values, int count) {
  gp_execute(gp, cursor->statement, values, count, nullptr, 0);
}

void gp_flush(GpConnection& gp) {
  if (require_open(gp)) end_internal_transaction(gp);
}

void gp_begin_work(GpConnection& gp) {
  if (!require_open(gp)) return;
  if (!gp.logged) {
    diag_raise(kSqlInvalidState, "25000",
               "Transactions are not available in a database without a log");
    return;
  }
  if (gp.user_transaction) {
    diag_raise(kSqlInvalidState, "25001", "A transaction is already open");
    return;
  }
  // The write lock is taken at once: a load that starts, keeps going.
  if (write_layer_changes(gp) && gp_exec(gp, "BEGIN IMMEDIATE")) gp.user_transaction = true;
  gp.changes_at_begin = sqlite3_total_changes64(gp.db);
  // The statement after it takes the load lock: the two wait as one.
  gp.wait_carries = gp.user_transaction;
}

bool require_transaction(GpConnection& gp) {
  if (gp.user_transaction) return true;
  diag_raise(kSqlInvalidState, "25000", "No transaction is open");
  return false;
}

// A lost transaction cannot be committed: COMMIT WORK reports it and ends it.
void gp_commit_work(GpConnection& gp) {
  if (!require_open(gp) || !require_transaction(gp)) return;
  if (!require_transaction_kept(gp)) {
    gp.lost_transaction.clear();
    gp.user_transaction = false;
    return;
  }
  if (!write_layer_changes(gp) || !gp_exec(gp, "COMMIT")) return;
  gp.user_transaction = false;
}

void gp_rollback_work(GpConnection& gp) {
  if (!require_open(gp) || !require_transaction(gp)) return;
  // A lost transaction is rolled back already; SQLite would refuse a second.
  if (gp.lost_transaction.empty()) gp_exec(gp, "ROLLBACK");
  gp.lost_transaction.clear();
  gp.user_transaction = false;
  // The extents in memory may hold rows that are gone: read them again.
  forget_layers(gp);
  forget_kept_envelopes(gp);
}

// Each call of the runtime is a step of the connection's, with its own
// budget for waits.
GpConnection& connection_of(EngineConnection* connection) {
  auto& gp = *static_cast<GpConnection*>(connection);
  start_step(gp);
  return gp;
}

GpStatement* statement_of(EngineStatement* statement) {
  return static_cast<GpStatement*>(statement);
}

GpCursor* cursor_of(EngineCursor* cursor) {
  return static_cast<GpCursor*>(cursor);
}

}  // namespace

// The engine's operations work on its own connection, statement and cursor
// types; this table converts the runtime's handles to them.
// The GeoPackage's catalogue and extensions' tables, its spatial indexes,
// SQLite's own tables and the engine's bookkeeping.
constexpr const char* kReservedTableNames[] = {"gpkg_*", "gpkgext_*", "rtree_*", "sqlite_*",
                                               "mapfeed_*"};

const DbEngine engine = {
    .name = "embedded",
    .takes_target = embedded_takes_target,
    // A GeoPackage directory is no secret.
    .server_secrets = [](const std::string&) { return std::vector<ServerSecret>{}; },
    .reserved_table_names = kReservedTableNames,
    // A directory's name may hold any character.
    .server_form_mistake = [](const std::string&) -> const char* { return nullptr; },
    .claim_database = claim_database_file,
    .database_connected = database_file_connected,
    .keep_database = keep_database_file,
    // The file closed first: the claim's removal needs SQLite done with it.
    .end_at_exit =
        [] {
          disconnect_at_exit();
          release_database_file();
        },
    .connect = [](const ConnectTarget& target, const char* username,
                  const char*) -> EngineConnection* { return gp_connect(target, username); },
    .disconnect =
        [](EngineConnection* connection) {
          GpConnection* gp = &connection_of(connection);
          gp_disconnect(*gp);
          std::erase(open_connections, gp);
          delete gp;
        },
    .execute_immediate =
        [](EngineConnection* connection, const char* text) {
          gp_execute_immediate(connection_of(connection), text);
        },
    .prepare = [](EngineConnection* connection, const char* text,
                  std::vector<ParamDescription>* params) -> EngineStatement* {
      return gp_prepare(connection_of(connection), text, params);
    },
    .free_statement =
        [](EngineConnection*, EngineStatement* statement) {
          gp_free_statement(statement_of(statement));
        },
    .execute =
        [](EngineConnection* connection, EngineStatement* statement, const DescriptorItem* inputs,
           int input_count, HostVariable* outputs, int output_count) {
          gp_execute(connection_of(connection), statement_of(statement), inputs, input_count,
                     outputs, output_count);
        },
    // Every row is inserted at once: its failure is known at its own call,
    // and none is found later.
    .insert_row =
        [](EngineConnection* connection, EngineStatement* statement, const DescriptorItem* inputs,
           int input_count, std::int32_t) {
          gp_execute(connection_of(connection), statement_of(statement), inputs, input_count,
                     nullptr, 0);
        },
    .next_failed_row = [](EngineConnection*, bool, std::int32_t*) { return 0; },
    .open_cursor = [](EngineConnection*, EngineStatement* statement) -> EngineCursor* {
      return new GpCursor{{}, statement_of(statement)};
    },
    .put = [](EngineConnection* connection, EngineCursor* cursor, const DescriptorItem* values,
              int count) { gp_put(connection_of(connection), cursor_of(cursor), values, count); },
    .flush = [](EngineConnection* connection,
                EngineCursor*) { gp_flush(connection_of(connection)); },
    .close_cursor = [](EngineConnection*, EngineCursor* cursor) { delete cursor_of(cursor); },
    .begin_work = [](EngineConnection* connection) { gp_begin_work(connection_of(connection)); },
    .commit_work = [](EngineConnection* connection) { gp_commit_work(connection_of(connection)); },
    .rollback_work =
        [](EngineConnection* connection) { gp_rollback_work(connection_of(connection)); },
    // SQLite keeps names of any length.
    .max_name_length = [](EngineConnection*) { return 0; },
    .place = [](EngineConnection* connection) { return gp_place(connection_of(connection)); },
    .already_built =
        [](EngineConnection* connection, const char* text) {
          return gp_already_built(connection_of(connection), text);
        },
    .find_schema =
        [](EngineConnection*, const char*) {
          diag_raise(kSqlSchemaNotFound, "3F000",
                     "a GeoPackage has no schemas, only tables: name the table alone");
        },
};

}  // namespace embedded
