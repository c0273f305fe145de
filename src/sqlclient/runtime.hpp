// The SQL client runtime: the embedded-SQL operations that mapfeed asks of its
// database, under their embedded-SQL names. Like an embedded-SQL library it
// keeps SQLCODE, SQLSTATE and the diagnostics area of the last statement, so
// that the caller's code reads: statement, SQLCODE test, policy. Which engine
// serves the connection is chosen once, at CONNECT, from the target text; the
// caller never knows which one it is.
//
// Statements, cursors and descriptors are named by the caller ("istmt",
// "icursor", "idesc"); a name is bound to one object until it is freed.
#pragma once

#include <cstdint>
#include <string>

#include "sqlclient/dbk_var.hpp"
#include "sqlclient/engine.hpp"
#include "sqlclient/host_values.hpp"

// SQLCODE of the last statement: 0 success, 100 no row, negative an error
// (the codes are listed in sqlclient/sqlcodes.hpp).
int sqlcode();

// SQLSTATE of the last statement: five characters, zero-terminated.
const char* sqlstate();

// The user name and password that CONNECT hands to the server. Made right
// before CONNECT and released right after it; release wipes the password.
struct DbCredentials;
DbCredentials* sql_make_credentials(const char* username, const char* password);
void sql_release_credentials(DbCredentials* credentials);

// CONNECT TO target [USER ... USING ...]. The target is "database" or
// "database@server"; credentials may be nullptr. After success SQLSTATE is
// "01I01" when the database keeps a transaction log.
void sql_connect(const char* target, const DbCredentials* credentials);
void sql_disconnect();

// A run's claim on the database it may create, through the engine that
// serves the target (DbEngine::claim_database): before CONNECT, after
// CONNECT whatever its outcome, and once the run's table is in it. The claim
// sets SQLCODE when the database cannot be claimed.
void sql_claim_database(const ConnectTarget& target);
void sql_database_connected();
void sql_keep_database();

// Every registered engine's step at the end of the process
// (DbEngine::end_at_exit), for the driver to run at exit.
void sql_end_engines();

void sql_execute_immediate(const char* text);

// Singleton SELECT: the text with ? markers, input values for the markers and
// output variables for the columns of the one row. SQLCODE 100 when no row.
void sql_select_into(const char* text, const HostVariable* inputs, int input_count,
                     HostVariable* outputs, int output_count);

void sql_prepare(const char* statement, const char* text);
void sql_free_statement(const char* statement);

// EXECUTE statement INTO outputs (a prepared SELECT or function call).
void sql_execute_into(const char* statement, HostVariable* outputs, int output_count);

// ALLOCATE DESCRIPTOR name WITH MAX count; DESCRIBE INPUT statement USING SQL
// DESCRIPTOR name (sets the item count and each item's TYPE and LENGTH).
void sql_allocate_descriptor(const char* descriptor, int max_items);
void sql_describe_input(const char* statement, const char* descriptor);
void sql_deallocate_descriptor(const char* descriptor);

// SET DESCRIPTOR descriptor VALUE item INDICATOR indicator, DATA data and,
// when length is not negative, LENGTH length. Items count from 1. The value
// is taken in its host form (see HostType); a text is zero-terminated.
void sql_set_descriptor_value(const char* descriptor, int item, std::int16_t indicator,
                              HostType type, const void* data, std::int32_t length = -1);

// The item count and one item's described type, for callers that look.
int sql_descriptor_count(const char* descriptor);
const DescriptorItem* sql_descriptor_item(const char* descriptor, int item);

// EXECUTE statement USING SQL DESCRIPTOR descriptor.
void sql_execute_using(const char* statement, const char* descriptor);

// EXECUTE of a prepared INSERT for the row `tag` (the caller's number for
// it), which the engine may send later, with other rows: SQLCODE tells only
// of a failure known now; the failures found later come from
// sql_next_failed_row.
void sql_insert_row(const char* statement, const char* descriptor, std::int32_t tag);

// The next row of sql_insert_row that failed later, in the order the rows
// came (with `wait`, once every row still pending is settled): 1 with the
// row's diagnostics in place and its tag in `tag`; 0 when there is none,
// SQLCODE and the diagnostics left as they were; -1 when an error that is
// no row's (a lost connection) ended the rows, with its diagnostics.
int sql_next_failed_row(bool wait, std::int32_t* tag);

// Insert cursor: DECLARE cursor CURSOR FOR statement, OPEN, PUT ... USING SQL
// DESCRIPTOR, FLUSH, CLOSE, FREE. PUT buffers rows; FLUSH sends them.
void sql_declare_cursor(const char* cursor, const char* statement);
void sql_open_cursor(const char* cursor);
void sql_put_cursor(const char* cursor, const char* descriptor);
void sql_flush_cursor(const char* cursor);
void sql_close_cursor(const char* cursor);
void sql_free_cursor(const char* cursor);

// The longest name, in bytes, that the connected database keeps whole; 0
// when it keeps names of any length, or without a connection.
int sql_max_name_length();

// Where the connection leads, as a person names it (a file, or a server's
// database, host and port), never with a password; empty without one.
std::string sql_connection_place();

// Whether the database already holds what the post-load statement `text`
// (an index or key of the utility's forms) builds; false for any other.
// SQLCODE tells of an error on the way.
bool sql_already_built(const char* text);

// Whether the connected database holds the schema: an error when it does not,
// or when its databases have no schemas.
void sql_find_schema(const char* schema);

void sql_begin_work();
void sql_commit_work();
void sql_rollback_work();

// GET DIAGNOSTICS: NUMBER, and per exception (counting from 1) its SQLCODE,
// RETURNED_SQLSTATE (6 bytes with the terminator), MESSAGE_TEXT (at most 255
// characters and the terminator, 256 bytes) and MESSAGE_LENGTH. Neither call
// changes SQLCODE.
int sql_get_diagnostics_count();
void sql_get_diagnostics_exception(int number, std::int32_t* code, char sqlstate[6],
                                   char message[256], std::int32_t* message_length);
// PARAMETER_ORDINAL_POSITION of an exception: the statement's parameter
// (descriptor item, counting from 1) whose value it is about, 0 when the
// engine names none (a constraint on the whole row, a failure of the
// statement). Does not change SQLCODE.
int sql_get_diagnostics_parameter(int number);
