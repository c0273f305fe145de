// EXECUTE IMMEDIATE, PREPARE, DESCRIBE INPUT, EXECUTE and FREE on the
// PostgreSQL engine, through the dialect mapping.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/identifiers.hpp"
#include "base/output_file.hpp"
#include "engines/postgres/postgres_batches.hpp"
#include "engines/postgres/postgres_errors.hpp"
#include "engines/postgres/postgres_session.hpp"
#include "engines/postgres/postgres_statement.hpp"
#include "engines/postgres/postgres_trace.hpp"
#include "engines/postgres/postgres_values.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/host_output.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace postgres {

namespace {

// Forms whose statement the engine runs as EXECUTE IMMEDIATE runs them, also
// when the utility prepares them.
bool is_immediate_form(FormKind form) {
  return form != FormKind::other && form != FormKind::insert && form != FormKind::srid_lookup &&
         form != FormKind::trace && form != FormKind::max_row_id;
}

// An index build sorts its entries in maintenance_work_mem and spills the
// rest to temporary files; a server's default (64 MB) holds the sorts of a
// million points, those of larger tables spill. The build's own transaction
// (one query string is one, or the load's transaction when a BEGIN waits in
// front of it) raises the setting to at least 1 GB, which a sort takes only
// as far as it needs, and the setting ends with that transaction, so the
// session keeps its own; a larger one stays as it is.
const std::string kBuildMemory =
    "SELECT pg_catalog.set_config('maintenance_work_mem', (GREATEST(pg_catalog.pg_size_bytes("
    "pg_catalog.current_setting('maintenance_work_mem')), 1073741824) / 1024)::text || 'kB', "
    "true); ";

// The steps that may rightly keep the server busy for minutes on a large
// table.
constexpr FormKind kLongSteps[] = {FormKind::btree_index, FormKind::primary_key,
                                   FormKind::rtree_index, FormKind::update_statistics};

bool is_long_step(FormKind form) {
  for (FormKind step : kLongSteps) {
    if (form == step) return true;
  }
  return false;
}

void register_geometry(PgSession& session, const PgStatement& mapped) {
  PgPendingColumn column{true, mapped.table, mapped.column,
                         pg_geometry_type_name(mapped.geometry_type_code), mapped.srid};
  // The type and SRID now; Z and M once the first geometry shows them.
  PGresult* result = pg_exec(session, pg_spatial_column_alter(column, false, false));
  if (result == nullptr) return;
  PQclear(result);
  session.spatial = column;
}

bool open_trace(PgSession& session, const PgStatement& mapped) {
  if (pg_trace_open(session.trace, mapped.trace_file, mapped.trace_level)) return true;
  diag_raise(kSqlEngineError, "58030", "cannot open the trace file %s: %s",
             mapped.trace_file.c_str(), output_open_failure(errno));
  return false;
}

// The table lock ends with each commit piece; this session-level advisory
// lock, keyed on the schema-qualified table, holds until the session ends,
// so that another load waits for the whole of this one (under the session's
// lock_timeout, if any) instead of slipping in between two pieces. Every
// load takes it before its first statement on the table: DROP TABLE and
// CREATE TABLE of "init" and "create" as well as the first piece's LOCK
// TABLE, so that an init cannot drop the table under another load's feet.
// It is taken before the table lock: a load that waited for the table lock
// and then for this one would hold what the first load's next piece needs.
//
// The key names the table that the statement reaches: the one the name
// finds, or, for a table still to be made (CREATE TABLE makes it there
// whatever the search path finds elsewhere), the one in the schema it names,
// else in the current schema.
bool take_load_lock(PgSession& session, const PgStatement& mapped) {
  const std::string& table = mapped.table;
  const bool creates = mapped.form == FormKind::create_table;
  for (const std::string& held : session.load_locked) {
    if (held == table && !creates) return true;
  }
  const TableNameParts parts = table_name_parts(table);
  const char* values[] = {table.c_str(), creates ? "t" : "f", parts.schema.c_str(),
                          parts.table.c_str()};
  pg_trace(session.trace, "send: load lock of %s", table.c_str());
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  PGresult* result =
      PQexecParams(session.conn,
                   "SELECT pg_advisory_lock(hashtext('mapfeed:' || coalesce("
                   "(SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c"
                   " JOIN pg_namespace n ON n.oid = c.relnamespace"
                   " WHERE c.oid = to_regclass($1) AND NOT $2::boolean),"
                   " format('%I.%I', coalesce(nullif($3::text, ''), current_schema()),"
                   " $4::text))))",
                   4, nullptr, values, nullptr, nullptr, 0);
  const bool locked = PQresultStatus(result) == PGRES_TUPLES_OK;
  const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
  const char* message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
  if (!locked && state != nullptr && std::strcmp(state, "55P03") == 0) {
    diag_raise(kSqlLockNotGranted, "55P03", "another load holds table %s: %s", table.c_str(),
               message != nullptr ? message : "lock not granted");
  } else if (!locked) {
    pg_raise_result_error(session.conn, result);
  }
  PQclear(result);
  if (locked) session.load_locked.push_back(table);
  return locked;
}

// Inside a transaction (init defines its table in one), a DROP of a table
// that is not there must not abort the transaction, which goes on to
// create the table: the DROP runs under a savepoint, which its failure
// rolls back to.
void drop_table(PgSession& session, const std::string& text) {
  const bool in_work =
      session.begin_pending || PQtransactionStatus(session.conn) == PQTRANS_INTRANS;
  if (!in_work) {
    if (PGresult* result = pg_exec(session, text)) PQclear(result);
    return;
  }
  if (PGresult* result = pg_exec(
          session, "SAVEPOINT mapfeed_drop; " + text + " RELEASE SAVEPOINT mapfeed_drop;")) {
    PQclear(result);
    return;
  }
  // The DROP's error stays the statement's; undoing it cannot say more.
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  PQclear(
      PQexec(session.conn, "ROLLBACK TO SAVEPOINT mapfeed_drop; RELEASE SAVEPOINT mapfeed_drop;"));
}

// The answer of SE_Trace into the one output.
void answer_ok(HostVariable* outputs, int output_count) {
  if (output_count >= 1) deliver_bytes(&outputs[0], "OK", 2);
}

// The table's column types in the order of the INSERT's column list.
bool load_column_types(PgSession& session, PgPrepared* statement) {
  const char* values[] = {statement->mapped.table.c_str()};
  pg_trace(session.trace, "send: column types of %s", statement->mapped.table.c_str());
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  PGresult* result = PQexecParams(session.conn,
                                  "SELECT attname, atttypid, atttypmod FROM pg_attribute"
                                  " WHERE attrelid = $1::regclass AND attnum > 0"
                                  " AND NOT attisdropped",
                                  1, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(result) != PGRES_TUPLES_OK) {
    pg_raise_result_error(session.conn, result);
    PQclear(result);
    return false;
  }
  for (std::size_t i = 0; i < statement->mapped.columns.size(); ++i) {
    std::string name = statement->mapped.columns[i];
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    PgColumnType type{statement->param_types[i], -1};
    for (int row = 0; row < PQntuples(result); ++row) {
      if (name == PQgetvalue(result, row, 0)) {
        type.typmod = std::atoi(PQgetvalue(result, row, 2));
      }
    }
    statement->column_types.push_back(type);
  }
  PQclear(result);
  return true;
}

// A registered spatial column of an empty table may still lack its Z and M:
// the load that registered it can have ended before its first commit, which
// took the settling ALTER with it. Such a column settles with this load's
// first geometry, as it would have with the first load's.
bool adopt_unsettled_column(PgSession& session, const PgPrepared* statement) {
  if (session.spatial.pending) return true;
  std::string column;
  for (std::size_t i = 0; i < statement->param_types.size(); ++i) {
    if (statement->param_types[i] == session.geometry_oid) column = statement->mapped.columns[i];
  }
  if (column.empty()) return true;
  for (char& c : column) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string& table = statement->mapped.table;
  const std::string sql =
      "SELECT postgis_typmod_type(atttypmod), postgis_typmod_srid(atttypmod), "
      "NOT EXISTS (SELECT 1 FROM " +
      pg_quoted_name(table) +
      ") FROM pg_attribute "
      "WHERE attrelid = $1::regclass AND attname = $2 AND atttypmod <> -1";
  const char* values[] = {table.c_str(), column.c_str()};
  pg_trace(session.trace, "send: dimensions of %s.%s", table.c_str(), column.c_str());
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  PGresult* result =
      PQexecParams(session.conn, sql.c_str(), 2, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(result) != PGRES_TUPLES_OK) {
    pg_raise_result_error(session.conn, result);
    PQclear(result);
    return false;
  }
  if (PQntuples(result) == 1 && std::strcmp(PQgetvalue(result, 0, 2), "t") == 0) {
    std::string type = PQgetvalue(result, 0, 0);
    while (!type.empty() && (type.back() == 'Z' || type.back() == 'M')) type.pop_back();
    session.spatial =
        PgPendingColumn{true, table, column, type, std::atoi(PQgetvalue(result, 0, 1))};
  }
  PQclear(result);
  return true;
}

bool prepare_on_server(PgSession& session, PgPrepared* statement) {
  if (!pg_send_pending_begin(session)) return false;
  statement->name = "mapfeed_" + std::to_string(++session.statements_made);
  pg_trace(session.trace, "prepare %s: %s", statement->name.c_str(),
           statement->mapped.text.c_str());
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  PGresult* result =
      PQprepare(session.conn, statement->name.c_str(), statement->mapped.text.c_str(), 0, nullptr);
  const bool prepared = PQresultStatus(result) == PGRES_COMMAND_OK;
  if (!prepared) pg_raise_result_error(session.conn, result);
  PQclear(result);
  if (!prepared) {
    statement->name.clear();
    return false;
  }
  result = PQdescribePrepared(session.conn, statement->name.c_str());
  const bool described = PQresultStatus(result) == PGRES_COMMAND_OK;
  if (!described) pg_raise_result_error(session.conn, result);
  for (int i = 0; described && i < PQnparams(result); ++i) {
    statement->param_types.push_back(PQparamtype(result, i));
  }
  PQclear(result);
  if (!described) return false;
  return statement->mapped.form != FormKind::insert ||
         statement->mapped.columns.size() != statement->param_types.size() ||
         (load_column_types(session, statement) && adopt_unsettled_column(session, statement));
}

}  // namespace

void pg_trace_params(PgSession& session, const char* name, const PgParams& params) {
  if (!pg_trace_values(session.trace)) return;
  for (std::size_t i = 0; i < params.values.size(); ++i) {
    if (params.values[i] == nullptr) {
      pg_trace(session.trace, "  %s $%zu = NULL", name, i + 1);
    } else if (params.formats[i] == 1) {
      pg_trace(session.trace, "  %s $%zu = <%d bytes binary>", name, i + 1, params.lengths[i]);
    } else {
      pg_trace(session.trace, "  %s $%zu = '%s'", name, i + 1, params.values[i]);
    }
  }
}

void pg_execute_immediate(PgSession& session, const char* text) {
  const PgStatement mapped = map_pg_statement(text);
  const PgWaitBound bound(session.watch,
                          is_long_step(mapped.form) ? PgWait::long_step : PgWait::round_trip);
  switch (mapped.form) {
    case FormKind::catalogue_insert:
      register_geometry(session, mapped);
      return;
    case FormKind::catalogue_delete:
      pg_trace(session.trace, "nothing to send for: %s", text);
      return;
    case FormKind::trace:
      open_trace(session, mapped);
      return;
    case FormKind::drop_table:
      if (!take_load_lock(session, mapped)) return;
      drop_table(session, mapped.text);
      return;
    case FormKind::create_table:
    case FormKind::lock_table:
      if (!take_load_lock(session, mapped)) return;
      if (PGresult* result = pg_exec(session, mapped.text)) PQclear(result);
      return;
    case FormKind::btree_index:
    case FormKind::rtree_index:
      if (PGresult* result =
              pg_exec(session, kBuildMemory + mapped.text, PGRES_COMMAND_OK, kSqlIndexExists)) {
        PQclear(result);
      }
      return;
    default:
      if (PGresult* result = pg_exec(session, mapped.text)) PQclear(result);
      return;
  }
}

PgPrepared* pg_prepare(PgSession& session, const char* text,
                       std::vector<ParamDescription>* params) {
  auto* statement = new PgPrepared{{}, map_pg_statement(text), text, "", {}, {}};
  params->clear();
  if (statement->mapped.form == FormKind::trace || is_immediate_form(statement->mapped.form)) {
    return statement;
  }
  if (!prepare_on_server(session, statement)) {
    pg_free_statement(session, statement);
    return nullptr;
  }
  for (std::size_t i = 0; i < statement->param_types.size(); ++i) {
    const PgColumnType type = i < statement->column_types.size()
                                  ? statement->column_types[i]
                                  : PgColumnType{statement->param_types[i], -1};
    params->push_back(pg_describe_type(type, session.geometry_oid));
  }
  return statement;
}

void pg_free_statement(PgSession& session, PgPrepared* statement) {
  // The server drops its statements with the session; a DEALLOCATE that
  // cannot run now (a broken connection, an aborted transaction) costs nothing.
  if (!statement->name.empty() && PQtransactionStatus(session.conn) != PQTRANS_INERROR &&
      PQstatus(session.conn) == CONNECTION_OK) {
    if (PGresult* result = pg_exec(session, "DEALLOCATE " + statement->name + ";")) PQclear(result);
  }
  delete statement;
}

void pg_execute(PgSession& session, PgPrepared* statement, const DescriptorItem* inputs,
                int input_count, HostVariable* outputs, int output_count) {
  const FormKind form = statement->mapped.form;
  if (form == FormKind::trace) {
    if (open_trace(session, statement->mapped)) answer_ok(outputs, output_count);
    return;
  }
  if (is_immediate_form(form)) {
    pg_execute_immediate(session, statement->source.c_str());
    return;
  }
  if (form == FormKind::insert) {
    pg_execute_row(session, statement, inputs, input_count);
    return;
  }
  PgParams params;
  if (!pg_settle_batches(session) ||
      !pg_make_params(session, inputs, input_count, statement->param_types, &params) ||
      !pg_send_pending_begin(session)) {
    return;
  }
  pg_trace(session.trace, "execute %s", statement->name.c_str());
  pg_trace_params(session, statement->name.c_str(), params);
  const PgWaitBound bound(session.watch, PgWait::round_trip);
  PGresult* result =
      PQexecPrepared(session.conn, statement->name.c_str(), input_count, params.values.data(),
                     params.lengths.data(), params.formats.data(), 0);
  const ExecStatusType status = PQresultStatus(result);
  if (status == PGRES_TUPLES_OK) {
    if (PQntuples(result) == 0 && output_count > 0) {
      diag_no_data();
    } else if (PQntuples(result) > 1) {
      diag_raise(kSqlEngineError, "21000", "a singleton SELECT returned more than one row");
    } else if (PQntuples(result) == 1) {
      pg_store_outputs(result, outputs, output_count);
    }
  } else if (status != PGRES_COMMAND_OK) {
    pg_raise_result_error(session.conn, result);
  }
  PQclear(result);
}

}  // namespace postgres
