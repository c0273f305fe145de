#include "engines/postgres/postgres_errors.hpp"

#include <cstring>

#include "engines/postgres/postgres_watch.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace postgres {

namespace {

// SQLSTATE (a full code, or a two-character class) and its SQLCODE. Full
// codes come first: the first row whose text is a prefix of the state wins.
struct StateCode {
  const char* sqlstate;
  int code;
};

constexpr StateCode kStateCodes[] = {
    {"42P01", kSqlTableNotFound},     // undefined_table
    {"42703", kSqlColumnNotFound},    // undefined_column
    {"3F000", kSqlSchemaNotFound},    // invalid_schema_name
    {"42P07", kSqlTableExists},       // duplicate_table (an index is a relation too)
    {"42601", kSqlSyntaxError},       // syntax_error
    {"22P02", kSqlConversion},        // invalid_text_representation
    {"22003", kSqlNumericOverflow},   // numeric_value_out_of_range
    {"22007", kSqlBadDate},           // invalid_datetime_format
    {"22008", kSqlBadDate},           // datetime_field_overflow
    {"22001", kSqlValueTooLong},      // string_data_right_truncation
    {"22G01", kSqlBadGeometry},       // the spatial input refused the payload
    {"23502", kSqlNotNull},           // not_null_violation
    {"23505", kSqlUniqueViolation},   // unique_violation
    {"55P03", kSqlLockNotGranted},    // lock_not_available
    {"40P01", kSqlLockNotGranted},    // deadlock_detected
    {"28P01", kSqlAuthentication},    // invalid_password
    {"3D000", kSqlDatabaseNotFound},  // invalid_catalog_name
    {"53100", kSqlDiskFull},          // disk_full
    {"53200", kSqlOutOfMemory},       // out_of_memory
    {"57P01", kSqlConnectionLost},    // admin_shutdown: the server ended the session
    {"26000", kSqlUnknownName},       // invalid_sql_statement_name
    {"34000", kSqlUnknownName},       // invalid_cursor_name
    {"42P05", kSqlNameInUse},         // duplicate_prepared_statement
    {"08001", kSqlConnectFailed},     // the server cannot be reached
    {"08", kSqlConnectionLost},       // connection_exception
    {"22", kSqlConversion},           // data_exception
    {"23", kSqlConstraint},           // integrity_constraint_violation
    {"25", kSqlInvalidState},         // invalid_transaction_state
    {"28", kSqlAuthentication},       // authorization refused
    {"40", kSqlLockNotGranted},       // transaction_rollback
    {"42", kSqlSyntaxError},          // syntax_error_or_access_rule_violation
    {"58", kSqlDiskFull},             // system_error (I/O)
};

void raise_message(int code, const char* sqlstate, std::string message) {
  // MESSAGE_TEXT is one line; libpq ends its texts with a line end.
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
    message.pop_back();
  }
  diag_raise(code, sqlstate, "%s", message.c_str());
}

// Which of libpq's connection failures this is. The server words them in
// English unless configured otherwise; a text not recognised is a failure to
// reach the server.
struct ConnectFailure {
  const char* words;
  const char* sqlstate;
};

constexpr ConnectFailure kConnectFailures[] = {
    {"password authentication failed", "28P01"},
    {"no password supplied", "28P01"},
    {"authentication failed", "28000"},
    {"no pg_hba.conf entry", "28000"},
    {"role \"", "28000"},      // role "x" does not exist
    {"database \"", "3D000"},  // database "x" does not exist
};

// The SQLCODE for a SQLSTATE of the server or of libpq.
int pg_sqlcode_for_state(const char* sqlstate) {
  for (const StateCode& row : kStateCodes) {
    if (std::strncmp(sqlstate, row.sqlstate, std::strlen(row.sqlstate)) == 0) return row.code;
  }
  return kSqlEngineError;
}

// `text` with every occurrence of `secret` and any password of a
// postgresql:// URI replaced by "********".
std::string pg_scrub_secret(std::string text, const std::string& secret) {
  constexpr const char* kMask = "********";
  if (!secret.empty()) {
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + std::strlen(kMask))) {
      text.replace(at, secret.size(), kMask);
    }
  }
  // scheme://user:password@host: mask what lies between the colon and the @.
  for (std::size_t scheme = text.find("://"); scheme != std::string::npos;
       scheme = text.find("://", scheme + 3)) {
    const std::size_t at = text.find('@', scheme + 3);
    const std::size_t end = text.find_first_of("/ \n\"'", scheme + 3);
    if (at == std::string::npos || (end != std::string::npos && end < at)) continue;
    const std::size_t colon = text.find(':', scheme + 3);
    if (colon != std::string::npos && colon < at) text.replace(colon + 1, at - colon - 1, kMask);
  }
  return text;
}

}  // namespace

void pg_raise_result_error(PGconn* conn, const PGresult* result, int duplicate_code) {
  // Whatever came back after the watch ended the wait (the cancel's error,
  // or none), the connection is gone, and the wait is what to report.
  if (const char* verdict = pg_watch_verdict(conn)) {
    raise_message(kSqlConnectionLost, "08006", verdict);
    return;
  }
  const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const char* primary =
      result != nullptr ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  if (state == nullptr) {
    // libpq's own failure: the connection broke or a client-side check failed.
    const bool lost = PQstatus(conn) == CONNECTION_BAD;
    const char* text = result != nullptr && *PQresultErrorMessage(result) != '\0'
                           ? PQresultErrorMessage(result)
                           : PQerrorMessage(conn);
    raise_message(lost ? kSqlConnectionLost : kSqlEngineError, lost ? "08006" : "HY000", text);
    return;
  }
  std::string message = primary != nullptr ? primary : "";
  const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL);
  if (detail != nullptr) message.append(" (").append(detail).append(")");
  const int code = std::strcmp(state, "42P07") == 0 ? duplicate_code : pg_sqlcode_for_state(state);
  raise_message(code, state, message);
}

void pg_raise_connect_error(const char* message, const std::vector<std::string>& secrets) {
  const char* state = "08001";
  for (const ConnectFailure& row : kConnectFailures) {
    if (std::strstr(message, row.words) != nullptr) {
      state = row.sqlstate;
      break;
    }
  }
  std::string scrubbed = message;
  for (const std::string& secret : secrets) scrubbed = pg_scrub_secret(scrubbed, secret);
  raise_message(pg_sqlcode_for_state(state), state, scrubbed);
}

}  // namespace postgres
